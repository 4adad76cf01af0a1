#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kAnswerWaitMs = 3000;
const QByteArray kRequest = "activate\n";
const QByteArray kAnswer = "front\n";

// A folder that is a real folder (not a link), owned by this user, closed to others.
bool isPrivateFolder(const QString &path)
{
    struct stat info
    {
    };
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The peer at the other end of a connected local socket runs as this user.
bool peerIsSameUser(qintptr descriptor)
{
    struct ucred credentials
    {
    };
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::geteuid();
}

} // namespace

SingleInstance::SingleInstance(const QString &name, const QString &key, QObject *parent)
    : QObject(parent)
{
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return;
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    m_socketPath = QStringLiteral("%1/%2-%3.socket").arg(folder, name, QString::fromLatin1(hash));
}

QString SingleInstance::runtimeFolder()
{
    // A relative path is invalid and ignored, as the XDG base-directory rules say: it would
    // name another folder from each working folder (and Qt would put a relative socket
    // name under the temporary folder).
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
        return runtime;
    // No usable runtime folder: one of our own in the temporary folder, made closed to
    // others. A folder of that name that someone else made is not used.
    const QString own = QStringLiteral("%1/vindemark-%2").arg(QDir::tempPath()).arg(::geteuid());
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return isPrivateFolder(own) ? own : QString();
}

SingleInstance::Claim SingleInstance::claim()
{
    if (m_socketPath.isEmpty()) {
        m_error = QStringLiteral("no private runtime folder");
        return Claim::NoPrivateFolder;
    }
    // Two launches at once: the lock lets one probe and listen before the other looks.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    lock.tryLock(kAnswerWaitMs);
    const Claim other = askRunningInstance();
    if (other != Claim::First)
        return other;
    // Nobody answers on the socket: what is left there is the socket of an instance
    // that ended without removing it.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        m_error = m_server->errorString();
        return Claim::NoPrivateFolder;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::answer);
    return Claim::First;
}

SingleInstance::Claim SingleInstance::askRunningInstance()
{
    QLocalSocket probe;
    probe.connectToServer(m_socketPath);
    if (!probe.waitForConnected(kAnswerWaitMs))
        return Claim::First;
    if (!peerIsSameUser(probe.socketDescriptor()))
        return Claim::First;
    probe.write(kRequest);
    probe.waitForBytesWritten(kAnswerWaitMs);
    while (probe.bytesAvailable() < kAnswer.size() && probe.waitForReadyRead(kAnswerWaitMs)) {
    }
    const bool answered = probe.readAll().startsWith(kAnswer);
    probe.disconnectFromServer();
    return answered ? Claim::OtherAnswered : Claim::OtherSilent;
}

void SingleInstance::answer()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kRequest) {
                emit activationRequested();
                socket->write(kAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

} // namespace platform
