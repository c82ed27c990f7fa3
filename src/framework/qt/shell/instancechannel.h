#pragma once
// One editor per desktop session. The first editor listens on a local socket in a folder only
// its user can enter; a later start connects, hands over the files it was given and ends.
// Choosing between the two happens under a lock file beside the socket, so two starts at the
// same moment end with one editor, and a socket left by a crashed editor is taken over.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QPointer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QLocalSocket;
class QSocketNotifier;

class CInstanceChannel {
public:
    enum Claim {
        Primary,    // this process listens now: it is the editor of the session
        HandedOver, // the running editor has the files; this process may end
        Alone,      // no channel (no private folder, or a failure): a separate editor
    };
    // Framing of a hand-over: a parse of the bytes received so far.
    enum Parse { Incomplete, Complete, Invalid };

    // A hand-over is at most this long, and names at most kMaxFiles files; a longer one is
    // cut off unread. A start with more hands them over in batches (Batches).
    static constexpr qsizetype kMaxMessage = 1 << 20;
    static constexpr qsizetype kMaxBody = kMaxMessage - 64; // room for the header and length
    static constexpr qsizetype kMaxFiles = 1000;
    static constexpr qsizetype kMaxPath = 4096;
    // Connections served at once (a newer one drops the oldest), and how long one may stay
    // without finishing its hand-over. A failing accept (out of descriptors) never closes
    // the socket: accepting pauses kPauseMs.
    static constexpr std::size_t kMaxConnections = 32;
    static constexpr int kBacklog = 64;
    static constexpr int kReadMs = 5000;
    static constexpr int kPauseMs = 100;

    CInstanceChannel();
    ~CInstanceChannel();
    CInstanceChannel(const CInstanceChannel&) = delete;
    CInstanceChannel& operator=(const CInstanceChannel&) = delete;

    // The folder of lpszApp's sockets: $XDG_RUNTIME_DIR/APP when the runtime folder is the
    // user's alone, else TMPDIR/APP-UID (made with mode 0700). Empty when the folder found is
    // not private (another owner, other permissions, a link): then there is no channel.
    static QString PrivateFolder(const QString& app);
    // The desktop session: the platform and the display it shows on.
    static QString SessionKey(const QString& platform, const QString& display);

    // Hands files (absolute paths; none asks for a new document) to the editor listening at
    // socketPath, batch by batch, or listens there itself when none answers. Alone leaves in
    // files what was not handed over.
    Claim ClaimOrHandOver(const QString& socketPath, QStringList& files);
    // The files in hand-overs that each decode: at most kMaxFiles names and kMaxBody bytes
    // apiece, in order; one empty batch for none.
    static std::vector<QStringList> Batches(const QStringList& files);
    // From now on hand-overs are read, answered and given to receive; until then they wait.
    void Accept(std::function<void(const QStringList&)> receive);
    bool IsListening() const;

    static QByteArray Encode(const QStringList& files);
    static Parse Decode(const QByteArray& bytes, QStringList& files);

private:
    bool Listen(const QString& socketPath);
    void Close();
    void OnNewConnection();
    void Serve(int fd);

    // Our own listening socket rather than QLocalServer's, which closes and removes the
    // socket when an accept fails.
    int m_hListen = -1;
    QString m_strPath;
    unsigned long m_nInode = 0;
    std::unique_ptr<QSocketNotifier> m_pNotifier;
    std::deque<QPointer<QLocalSocket>> m_open;
    std::function<void(const QStringList&)> m_receive;
};
