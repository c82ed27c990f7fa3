#include <csignal>

#include "cli.h"

int main(int argc, char** argv)
{
    // A file-size limit must surface as a write error, not kill the tool half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    return vantrel::cli::Run(argc, argv);
}
