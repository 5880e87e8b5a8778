#pragma once
// A cpp-httplib server on an ephemeral loopback port, serving from a background thread while the test
// lives. Handlers that must hold an answer back wait on Hold, which the server's end releases, so no
// test waits for a slow handler to finish by itself.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <httplib.h>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <thread>

namespace TestSupport {

class HttpTestServer {
public:
    explicit HttpTestServer(const std::function<void(httplib::Server&)>& routes, std::size_t threads = 8) {
        // httplib takes ownership of the queue it is given.
        _server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        _server.set_tcp_nodelay(true); // else small answers wait on delayed acknowledgements
        routes(_server);
        int listener = -1;
        _server.set_socket_options([&listener](int socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            listener = socket;
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        // httplib listens with a backlog of 5; a burst of connections beyond it waits for SYN retries.
        if (listener >= 0) listen(listener, 64);
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // stop() only takes effect once the accept loop runs.
        while (!_server.is_running())
            std::this_thread::yield();
    }
    ~HttpTestServer() {
        Release();
        _server.stop();
        _thread.join();
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Called from a handler: returns once Release runs (true) or the limit passes (false).
    bool Hold(std::chrono::milliseconds limit) {
        std::unique_lock lock(_mutex);
        return _released.wait_for(lock, limit, [this] { return _open; });
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _open = true;
        }
        _released.notify_all();
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _open = false;
};

} // namespace TestSupport
