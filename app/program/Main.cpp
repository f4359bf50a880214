// tesselle: the game. See README.md for the run modes.

#include "app/AppOptions.h"
#include "app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    Tesselle::App::AppOptions options;
    // A status ends the run with that exit code before the application is built.
    if (auto status = Tesselle::App::ParseCommandLine(argc, argv, options))
        return *status;
    if (!options.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fputs(
            "tesselle: no display to open a window on (DISPLAY is not set); use --headless to play without "
            "one\n",
            stderr);
        return 1;
    }
    // Construction sits inside the try too, so a standard exception from starting or from running
    // ends as a message on stderr and exit code 1.
    try {
        Tesselle::App::Application app(options);
        return app.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tesselle: %s\n", error.what());
        return 1;
    }
}
