#pragma once
// One editor per desktop session. The first editor listens on a local socket in a folder only
// its user can enter; a later start connects, hands over the files it was given and ends.
// Choosing between the two happens under a lock file beside the socket, so two starts at the
// same moment end with one editor, and a socket left by a crashed editor is taken over.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLocalServer;

class CInstanceChannel {
public:
    enum Claim {
        Primary,    // this process listens now: it is the editor of the session
        HandedOver, // the running editor has the files; this process may end
        Alone,      // no channel (no private folder, or a failure): a separate editor
    };
    // Framing of a hand-over: a parse of the bytes received so far.
    enum Parse { Incomplete, Complete, Invalid };

    // A hand-over is at most this long; a longer one is cut off unread.
    static constexpr qsizetype kMaxMessage = 1 << 20;
    static constexpr qsizetype kMaxPath = 4096;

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
    // socketPath, or listens there itself when none answers.
    Claim ClaimOrHandOver(const QString& socketPath, const QStringList& files);
    // From now on hand-overs are read, answered and given to receive; until then they wait.
    void Accept(std::function<void(const QStringList&)> receive);
    bool IsListening() const;

    static QByteArray Encode(const QStringList& files);
    static Parse Decode(const QByteArray& bytes, QStringList& files);

private:
    void OnNewConnection();

    std::unique_ptr<QLocalServer> m_pServer;
    std::function<void(const QStringList&)> m_receive;
};
