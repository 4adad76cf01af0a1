/*
 * Offers a picture to the desktop's clipboard, another application or a new e-mail.
 * availableActions picks what this desktop offers, title names each action from the caller's
 * texts, and perform carries one out, writing a temporary PNG first for every action but Copy.
 * present adds a button per available action and runs the matching one on click.
 */
#include "ShareSheet.h"

#include "ActionSheet.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

namespace platform {

namespace {
// Full path of xdg-email found on the search path, or empty; it is looked up on each call, so
// Email is offered and sent only while it is installed.
QString emailProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}
} // namespace

QList<ShareSheet::Action> ShareSheet::availableActions()
{
    QList<Action> actions{Action::Copy, Action::OpenWith};
    if (!emailProgram().isEmpty())
        actions << Action::Email;
    return actions;
}

QString ShareSheet::title(Action action, const Texts &texts)
{
    switch (action) {
    case Action::Copy:
        return texts.copy;
    case Action::OpenWith:
        return texts.openWith;
    case Action::Email:
        return texts.email;
    }
    return {};
}

QString ShareSheet::writeTemporaryFile(const QImage &picture)
{
    // Left in place after use: the other application reads it after we hand it over.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/Vindemark-XXXXXX.png"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    // Auto-removal is off, so a failed save has to remove the file itself.
    if (!picture.save(&file, "png")) {
        file.remove();
        return {};
    }
    return file.fileName();
}

bool ShareSheet::perform(Action action, const QImage &picture)
{
    if (picture.isNull())
        return false;
    if (action == Action::Copy) {
        QGuiApplication::clipboard()->setImage(picture);
        return true;
    }
    const QString path = writeTemporaryFile(picture);
    if (path.isEmpty())
        return false;
    if (action == Action::OpenWith)
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // Any action other than Copy and OpenWith is Email, which checks again for xdg-email before
    // starting it detached with the file attached.
    const QString program = emailProgram();
    return !program.isEmpty() &&
           QProcess::startDetached(program, {QStringLiteral("--attach"), path});
}

ActionSheet *ShareSheet::present(QWidget *over, const QImage &picture, const Texts &texts)
{
    const QList<Action> actions = availableActions();
    auto *sheet = new ActionSheet({}, nullptr, texts.cancel);
    QHash<int, Action> byIndex;
    for (const Action action : actions)
        byIndex.insert(sheet->addButtonWithTitle(title(action, texts)), action);
    QObject::connect(sheet, &OverlayDialog::clickedButtonAtIndex, sheet,
                     [byIndex, picture](int index) {
                         // Indexes that addButtonWithTitle did not hand back run nothing.
                         if (byIndex.contains(index))
                             perform(byIndex.value(index), picture);
                     });
    sheet->showInView(over);
    return sheet;
}

} // namespace platform
