// Runs the local backend until interrupted: a stand-in game backend on 127.0.0.1.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <pthread.h>

#include "LocalBackend.h"

// Reads the options, starts the backend and keeps the main thread waiting until SIGINT or SIGTERM
// arrives, then stops it and returns 0. An exception from construction, start or stop is printed
// to stderr and gives exit code 1.
int main(int argc, char** argv) {
    CLI::App app{"Local stand-in for the game backend"};
    Local::LocalBackend::Options options;
    // Set before the option is registered, because capture_default_str copies the current value
    // into the help text.
    options.dataFile = "local-backend.db";
    app.add_option("--port", options.port, "Port on 127.0.0.1 (0 picks a free one)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--data", options.dataFile, "SQLite file of the players")->capture_default_str();
    app.add_option("--credential", options.credential,
                   "Credential the clients send as \"Basic <credential>\" (or LOCAL_BACKEND_CREDENTIAL)")
        ->envname("LOCAL_BACKEND_CREDENTIAL")
        ->required();
    app.add_option("--assets", options.assetsDir, "Folder of recipes.json, common_config.json and the rest")
        ->capture_default_str();
    // Returns from main on a parse error or --help, before any server exists.
    CLI11_PARSE(app, argc, argv);

    // Blocked before the server threads start, so they inherit the mask and only sigwait sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        Local::LocalBackend backend(options);
        const int port = backend.Start();
        // Prints the port Start returned, as the requested one may be 0; endl flushes it at once
        // to a reader on a pipe.
        std::cout << "listening on 127.0.0.1:" << port << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
        backend.Stop();
    } catch (const std::exception& e) {
        std::cerr << "local-backend: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}
