// publish serve: a static file server for a published folder, to try a publication on this
// machine and for the end-to-end tests. Any static web server does the same job in production.
#include <httplib.h>

#include <csignal>
#include <iostream>

#include "engine/res/Files.h"
#include "tools/publish/Publish.h"

namespace publish {

namespace {
httplib::Server* running = nullptr;
void Stop(int) {
    if (running) running->stop();
}
}  // namespace

int RunServe(const Args& args) {
    std::string folder = args.Need("--dir");
    std::string host = args.Get("--host", "127.0.0.1");
    int port = 0;
    try {
        port = std::stoi(args.Get("--port", "0"));
    } catch (...) {
        port = -1;
    }
    if (port < 0 || port > 65535) throw Problem("--port wants a number from 0 to 65535");
    httplib::Server server;
    // Static files only: the folder is mounted read-only and nothing outside it is reachable.
    if (!server.set_mount_point("/", folder)) throw Problem(folder + " is not a folder");
    int bound = port > 0 ? (server.bind_to_port(host, port) ? port : -1) : server.bind_to_any_port(host);
    if (bound <= 0) throw Problem("cannot listen on " + host + ":" + std::to_string(port));
    if (std::string portFile = args.Get("--port-file"); !portFile.empty()) {
        if (!engine::Files::WriteAtomic(portFile, std::to_string(bound) + "\n"))
            throw Problem("cannot write " + portFile);
    }
    std::cout << "publish serve: " << folder << " at http://" << host << ":" << bound << "/" << std::endl;
    running = &server;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    server.listen_after_bind();
    running = nullptr;
    return 0;
}

}  // namespace publish
