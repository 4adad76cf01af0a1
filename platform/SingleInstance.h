#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace platform {

// One running instance per user and settings folder. The instance listens on a local
// socket in the user's private runtime folder ($XDG_RUNTIME_DIR when it is an absolute
// path, else a folder of its own under the temporary folder that only the user can enter),
// named after the settings folder, so two homes run two instances. A later launch asks the
// running one to come to the front and stops. Both sides talk only to a peer of the same user.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Claim
    {
        First,          // no instance ran: this one now listens
        OtherAnswered,  // a running instance was told to come to the front
        OtherSilent,    // an instance holds the socket but did not answer
        NoPrivateFolder // nowhere safe to listen: runs without the guard
    };

    // `name` is the app's name, `key` tells instances apart (the settings folder).
    SingleInstance(const QString &name, const QString &key, QObject *parent = nullptr);

    Claim claim();
    QString socketPath() const { return m_socketPath; }
    QString errorString() const { return m_error; }

    // The user's private runtime folder; empty when there is none that is safe.
    static QString runtimeFolder();

signals:
    // A later launch asked this instance to come to the front.
    void activationRequested();

private:
    Claim askRunningInstance();
    void answer();

    QString m_socketPath;
    QString m_error;
    QLocalServer *m_server = nullptr;
};

} // namespace platform
