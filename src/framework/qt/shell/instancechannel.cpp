#include "instancechannel.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

// The channel between a start and the editor that runs: the private folder, the lock, the
// socket and what goes over it.

namespace {

const QByteArray kHeader = QByteArrayLiteral("vantrel-open 1\n");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");
// How long a start waits for the running editor, which answers once its window stands.
constexpr int kAnswerMs = 30000;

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
long PeerUid(int fd)
{
#ifdef SO_PEERCRED
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0)
        return static_cast<long>(cred.uid);
#else
    (void)fd;
#endif
    return -1;
}

} // namespace

// CInstanceChannel

CInstanceChannel::CInstanceChannel() = default;

CInstanceChannel::~CInstanceChannel() { Close(); }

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

std::vector<QStringList> CInstanceChannel::Batches(const QStringList& files)
{
    std::vector<QStringList> batches(1);
    qsizetype nBytes = 0;
    for (const QString& file : files) {
        const qsizetype nName = QFile::encodeName(file).size() + 1;
        if (batches.back().size() >= kMaxFiles || nBytes + nName > kMaxBody) {
            batches.emplace_back();
            nBytes = 0;
        }
        batches.back() << file;
        nBytes += nName;
    }
    return batches;
}

namespace {

// One hand-over on a connected socket; true once the editor has answered that it has them.
bool Send(QLocalSocket& socket, const QStringList& files)
{
    socket.write(CInstanceChannel::Encode(files));
    QByteArray answer;
    while (socket.state() == QLocalSocket::ConnectedState && answer.size() < kAnswer.size() &&
           socket.waitForReadyRead(kAnswerMs))
        answer += socket.readAll();
    return answer.startsWith(kAnswer);
}

} // namespace

CInstanceChannel::Claim CInstanceChannel::ClaimOrHandOver(const QString& socketPath, QStringList& files)
{
    for (const QString& file : files)
        if (QFile::encodeName(file).size() > kMaxPath)
            return Alone;
    std::vector<QStringList> batches = Batches(files);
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
            ::unlink(QFile::encodeName(socketPath).constData());
            return Listen(socketPath) ? Primary : Alone;
        }
        lock.unlock();
        if (Send(socket, batches.front())) {
            // The rest follows batch by batch, each on a connection of its own; should the
            // editor stop answering, what it has not taken is left to this start.
            qsizetype nSent = batches.front().size();
            for (std::size_t i = 1; i < batches.size(); i++) {
                QLocalSocket next;
                next.connectToServer(socketPath);
                if (!next.waitForConnected(kAnswerMs) || !Send(next, batches[i])) {
                    files = files.mid(nSent);
                    return Alone;
                }
                nSent += batches[i].size();
            }
            files.clear();
            return HandedOver;
        }
        // No answer in time from an editor that is still there: it hangs, and a second editor
        // serves better than none.
        if (socket.state() == QLocalSocket::ConnectedState)
            return Alone;
    }
    return Alone;
}

bool CInstanceChannel::Listen(const QString& socketPath)
{
    const QByteArray name = QFile::encodeName(socketPath);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(name.size()) >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, name.constData(), static_cast<std::size_t>(name.size()) + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || ::chmod(name.constData(), 0600) != 0 ||
        ::listen(fd, kBacklog) != 0 || ::stat(name.constData(), &st) != 0) {
        ::close(fd);
        return false;
    }
    m_hListen = fd;
    m_strPath = socketPath;
    m_nInode = st.st_ino;
    // Off until Accept: starts that connect before wait in the backlog.
    m_pNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    m_pNotifier->setEnabled(false);
    QObject::connect(m_pNotifier.get(), &QSocketNotifier::activated, m_pNotifier.get(), [this] { OnNewConnection(); });
    return true;
}

void CInstanceChannel::Close()
{
    // The sockets are the notifier's children and go with it.
    m_open.clear();
    m_pNotifier.reset();
    if (m_hListen < 0)
        return;
    ::close(m_hListen);
    m_hListen = -1;
    // Only our own socket: another editor may have taken the place meanwhile.
    const QByteArray name = QFile::encodeName(m_strPath);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == m_nInode)
        ::unlink(name.constData());
}

bool CInstanceChannel::IsListening() const { return m_hListen >= 0; }

void CInstanceChannel::Accept(std::function<void(const QStringList&)> receive)
{
    if (m_hListen < 0 || m_receive)
        return;
    m_receive = std::move(receive);
    m_pNotifier->setEnabled(true);
    OnNewConnection();
}

void CInstanceChannel::OnNewConnection()
{
    for (;;) {
        const int fd = ::accept4(m_hListen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Out of descriptors or memory: the socket stays (a start that finds none would run
            // an editor of its own); accepting pauses a moment while idle connections go.
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                m_pNotifier->setEnabled(false);
                if (!m_open.empty() && m_open.front())
                    m_open.front()->abort();
                QTimer::singleShot(kPauseMs, m_pNotifier.get(), [this] {
                    m_pNotifier->setEnabled(true);
                    OnNewConnection();
                });
            }
            return;
        }
        // The folder is private already; the peer's uid is the second lock on the door.
        if (const long uid = PeerUid(fd); uid != -1 && uid != static_cast<long>(::geteuid())) {
            ::close(fd);
            continue;
        }
        // Only so many at once: the oldest, which has not finished its hand-over, goes.
        while (m_open.size() >= kMaxConnections) {
            QPointer<QLocalSocket> pOldest = m_open.front();
            m_open.pop_front();
            if (pOldest)
                pOldest->abort();
        }
        Serve(fd);
    }
}

void CInstanceChannel::Serve(int fd)
{
    auto* pSocket = new QLocalSocket(m_pNotifier.get());
    if (!pSocket->setSocketDescriptor(fd)) {
        ::close(fd);
        delete pSocket;
        return;
    }
    m_open.push_back(pSocket);
    QObject::connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
    QObject::connect(pSocket, &QObject::destroyed, m_pNotifier.get(), [this] {
        std::erase_if(m_open, [](const QPointer<QLocalSocket>& p) { return p.isNull(); });
    });
    // An idle connection is dropped after a short while.
    auto* pTimeout = new QTimer(pSocket);
    pTimeout->setSingleShot(true);
    QObject::connect(pTimeout, &QTimer::timeout, pSocket, [pSocket] { pSocket->abort(); });
    pTimeout->start(CInstanceChannel::kReadMs);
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
