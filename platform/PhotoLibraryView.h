#pragma once

#include <QWidget>

class QLabel;
class QListView;
class QPushButton;

namespace platform {

class PhotoLibraryModel;

// The photo library as a phone shows it: a grid of thumbnails of the Pictures folder and its
// subfolders, newest first, under a bar with the title and Cancel. A tap (click) or Enter on
// a thumbnail chooses that photo; the view stays as it is, so a photo that cannot be used
// leaves the user where they were, free to choose another or to cancel.
class PhotoLibraryView : public QWidget
{
    Q_OBJECT
public:
    struct Texts
    {
        QString title;  // above the grid
        QString cancel; // the bar's cancel button
        QString empty;  // in place of the grid when the folder holds no photo
    };

    PhotoLibraryView(const QString &folder, const Texts &texts, QWidget *parent = nullptr);

    QListView *grid() const { return m_grid; }
    PhotoLibraryModel *model() const { return m_model; }
    QPushButton *cancelButton() const { return m_cancel; }

    static constexpr int kBarHeight = 44;

signals:
    void photoChosen(const QString &path);
    void cancelled();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutGrid();
    void choose(const QModelIndex &index);

    PhotoLibraryModel *m_model;
    QWidget *m_bar;
    QLabel *m_title;
    QPushButton *m_cancel;
    QListView *m_grid;
    QLabel *m_empty;
};

} // namespace platform
