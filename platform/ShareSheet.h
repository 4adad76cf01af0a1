#pragma once

#include <QImage>
#include <QList>
#include <QString>

class QWidget;

namespace platform {

class ActionSheet;

// The desktop's way to pass a picture on: copy it to the clipboard, open it with another
// application, or attach it to a new e-mail (where xdg-email is installed). The last two
// need a file: the picture is written to a temporary one that outlives the app's use of it.
class ShareSheet
{
public:
    enum class Action
    {
        Copy,
        OpenWith,
        Email
    };

    // The sheet's buttons in the app's own words; the screen that shares hands them in.
    struct Texts
    {
        QString copy;
        QString openWith;
        QString email;
        QString cancel;
    };

    // What this desktop really offers, in the order shown.
    static QList<Action> availableActions();
    static QString title(Action action, const Texts &texts);
    // Carries out one action; false when it could not be started.
    static bool perform(Action action, const QImage &picture);
    // Offers the available actions in an action sheet over `over`'s window; the sheet
    // deletes itself when a button is pressed.
    static ActionSheet *present(QWidget *over, const QImage &picture, const Texts &texts);

    // The picture as a new temporary PNG file; empty on failure.
    static QString writeTemporaryFile(const QImage &picture);
};

} // namespace platform
