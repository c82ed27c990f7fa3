#include "instancechannel.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <memory>

// The channel between a start and the editor that runs: the private folder, the lock, the
// socket and what goes over it.

namespace {

const QByteArray kHeader = QByteArrayLiteral("vantrel-open 1\n");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");
constexpr int kMaxFiles = 1000;
// How long a start waits for the running editor, which answers once its window stands.
constexpr int kAnswerMs = 30000;
// How long the editor waits for the rest of a hand-over that has begun.
constexpr int kReadMs = 5000;

// A folder that only this user can enter, and no link to one.
bool IsPrivate(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool MakePrivate(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    ::mkdir(name.constData(), 0700); // an existing folder is checked below like a new one
    return IsPrivate(path);
}

// The uid of the process at the other end of a local socket; -1 when unknown.
long PeerUid(qintptr fd)
{
#ifdef SO_PEERCRED
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0)
        return static_cast<long>(cred.uid);
#else
    (void)fd;
#endif
    return -1;
}

} // namespace

// CInstanceChannel

CInstanceChannel::CInstanceChannel() = default;

CInstanceChannel::~CInstanceChannel() = default;

QString CInstanceChannel::PrivateFolder(const QString& app)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsPrivate(runtime)) {
        const QString folder = runtime + QLatin1Char('/') + app;
        return MakePrivate(folder) ? folder : QString();
    }
    // Without a runtime folder of its own (a session without a login manager, su, cron),
    // one in the temporary folder, made private; one that someone else made is not used.
    const QString folder = QDir::tempPath() + QLatin1Char('/') + app + QLatin1Char('-') + QString::number(::geteuid());
    return MakePrivate(folder) ? folder : QString();
}

QString CInstanceChannel::SessionKey(const QString& platform, const QString& display)
{
    QString display0 = display;
    // ":1" and ":1.0" are the same X display: the screen number is left out.
    if (const qsizetype colon = display0.lastIndexOf(QLatin1Char(':')); colon >= 0)
        if (const qsizetype dot = display0.indexOf(QLatin1Char('.'), colon); dot >= 0)
            display0.truncate(dot);
    QString key = display0.isEmpty() ? platform : platform + QLatin1Char('-') + display0;
    for (QChar& c : key)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('.') &&
            c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return key;
}

QByteArray CInstanceChannel::Encode(const QStringList& files)
{
    QByteArray body;
    for (const QString& file : files)
        body += QFile::encodeName(file) + '\0';
    return kHeader + QByteArray::number(body.size()) + '\n' + body;
}

CInstanceChannel::Parse CInstanceChannel::Decode(const QByteArray& bytes, QStringList& files)
{
    files.clear();
    if (bytes.size() > kMaxMessage)
        return Invalid;
    if (bytes.size() < kHeader.size())
        return kHeader.startsWith(bytes) ? Incomplete : Invalid;
    if (!bytes.startsWith(kHeader))
        return Invalid;
    const qsizetype nLengthEnd = bytes.indexOf('\n', kHeader.size());
    if (nLengthEnd < 0)
        return bytes.size() - kHeader.size() < 8 ? Incomplete : Invalid;
    bool bOk = false;
    const QByteArray lengthText = bytes.mid(kHeader.size(), nLengthEnd - kHeader.size());
    const qsizetype nBody = lengthText.toLongLong(&bOk);
    if (!bOk || lengthText.isEmpty() || !std::isdigit(static_cast<unsigned char>(lengthText[0])) || nBody < 0 ||
        nBody > kMaxMessage)
        return Invalid;
    const qsizetype nTotal = nLengthEnd + 1 + nBody;
    if (bytes.size() < nTotal)
        return Incomplete;
    if (bytes.size() > nTotal)
        return Invalid;
    const QByteArray body = bytes.mid(nLengthEnd + 1);
    if (!body.isEmpty() && !body.endsWith('\0'))
        return Invalid;
    // Absolute paths to open, and nothing else: no switch, no relative name, no empty entry.
    qsizetype nAt = 0;
    while (nAt < body.size()) {
        const qsizetype nEnd = body.indexOf('\0', nAt);
        const QByteArray name = body.mid(nAt, nEnd - nAt);
        if (name.isEmpty() || name[0] != '/' || name.size() > kMaxPath || files.size() >= kMaxFiles) {
            files.clear();
            return Invalid;
        }
        files << QFile::decodeName(name);
        nAt = nEnd + 1;
    }
    return Complete;
}

CInstanceChannel::Claim CInstanceChannel::ClaimOrHandOver(const QString& socketPath, const QStringList& files)
{
    const QByteArray message = Encode(files);
    if (message.size() > kMaxMessage)
        return Alone;
    // A few rounds: an editor that ends between our connect and its answer leaves the place
    // to the next one, which may be us.
    for (int nRound = 0; nRound < 3; nRound++) {
        QLockFile lock(socketPath + QStringLiteral(".lock"));
        if (!lock.tryLock(10000))
            return Alone;
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        if (!socket.waitForConnected(2000)) {
            // Nobody listens: whatever is left there is a crashed editor's socket.
            QLocalServer::removeServer(socketPath);
            m_pServer = std::make_unique<QLocalServer>();
            m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
            if (!m_pServer->listen(socketPath)) {
                m_pServer.reset();
                return Alone;
            }
            return Primary;
        }
        lock.unlock();
        socket.write(message);
        QByteArray answer;
        while (socket.state() == QLocalSocket::ConnectedState && answer.size() < kAnswer.size() &&
               socket.waitForReadyRead(kAnswerMs))
            answer += socket.readAll();
        if (answer.startsWith(kAnswer))
            return HandedOver;
        // No answer in time from an editor that is still there: it hangs, and a second editor
        // serves better than none.
        if (socket.state() == QLocalSocket::ConnectedState)
            return Alone;
    }
    return Alone;
}

bool CInstanceChannel::IsListening() const { return m_pServer && m_pServer->isListening(); }

void CInstanceChannel::Accept(std::function<void(const QStringList&)> receive)
{
    if (!m_pServer || m_receive)
        return;
    m_receive = std::move(receive);
    QObject::connect(m_pServer.get(), &QLocalServer::newConnection, m_pServer.get(), [this] { OnNewConnection(); });
    OnNewConnection();
}

void CInstanceChannel::OnNewConnection()
{
    while (m_pServer->hasPendingConnections()) {
        QLocalSocket* pSocket = m_pServer->nextPendingConnection();
        QObject::connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        // The folder is private already; the peer's uid is the second lock on the door.
        if (const long uid = PeerUid(pSocket->socketDescriptor()); uid != -1 && uid != static_cast<long>(::geteuid())) {
            pSocket->abort();
            pSocket->deleteLater();
            continue;
        }
        auto* pTimeout = new QTimer(pSocket);
        pTimeout->setSingleShot(true);
        QObject::connect(pTimeout, &QTimer::timeout, pSocket, [pSocket] { pSocket->abort(); });
        pTimeout->start(kReadMs);
        auto pBuffer = std::make_shared<QByteArray>();
        auto read = [this, pSocket, pBuffer, pTimeout] {
            if (!pTimeout->isActive())
                return;
            *pBuffer += pSocket->read(kMaxMessage + 1 - pBuffer->size());
            QStringList files;
            switch (Decode(*pBuffer, files)) {
            case Incomplete:
                return;
            case Invalid:
                pTimeout->stop();
                pSocket->abort();
                return;
            case Complete:
                pTimeout->stop();
                pSocket->write(kAnswer);
                pSocket->flush();
                pSocket->disconnectFromServer();
                m_receive(files);
                return;
            }
        };
        QObject::connect(pSocket, &QLocalSocket::readyRead, pSocket, read);
        read();
    }
}
