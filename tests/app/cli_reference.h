#pragma once
// The built vantrel-cli, whose pictures and meshes the editor's must equal: both go through
// the same writers.

#include <QProcess>
#include <QStringList>

// Its exit status, -1 when it did not run to the end.
inline int RunCli(const QStringList& args)
{
    QProcess cli;
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    cli.start(QStringLiteral(VANTREL_CLI), args);
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit)
        return -1;
    return cli.exitCode();
}
