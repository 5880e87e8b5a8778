/*
 * Gives a test a real TCP peer whose answer is fixed down to the byte. The constructor opens the
 * socket and starts one thread, which takes connections one at a time: it reads a request, stores
 * it, sends the reply and hangs up. Tests point a client at Url() and read what arrived through
 * Requests(), while the destructor wakes the thread and waits for it.
 */
#pragma once
// A loopback server that answers every connection with the same bytes, verbatim, and records each
// request as it arrived. For what a real HTTP server library will not do: keep header order, send
// odd status lines, or hang up without answering (an empty reply).
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace TestSupport {

class RawHttpServer {
public:
    explicit RawHttpServer(std::string reply) : _reply(std::move(reply)) {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so several servers can run at once; getsockname
        // below tells which one it was.
        address.sin_port = 0;
        bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listener, 16);
        socklen_t length = sizeof address;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~RawHttpServer() {
        _stopping = true;
        // shutdown wakes a thread blocked in accept, recv or send; the listener is closed only
        // after the join, when Serve no longer uses it.
        shutdown(_listener, SHUT_RDWR);
        if (const int client = _client.load(); client >= 0) shutdown(client, SHUT_RDWR);
        _thread.join();
        close(_listener);
    }
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    void Serve() {
        while (!_stopping) {
            const int client = accept(_listener, nullptr, nullptr);
            if (client < 0) return;
            _client = client;
            std::string request = ReadRequest(client);
            {
                // Stored before the reply goes out, so a client that has its answer finds its
                // request in Requests().
                std::lock_guard lock(_mutex);
                _requests.push_back(std::move(request));
            }
            // send may take only part of the reply, so the loop carries on from there; an empty
            // reply skips it altogether.
            for (std::size_t sent = 0; sent < _reply.size();) {
                // Without MSG_NOSIGNAL, a client that hung up early would end the test process
                // with SIGPIPE.
                const auto n = send(client, _reply.data() + sent, _reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            _client = -1;
            close(client);
        }
    }

    // Head and, when it announces one, a body of Content-Length bytes.
    static std::string ReadRequest(int client) {
        std::string data;
        char buffer[4096];
        std::size_t wanted = std::string::npos;
        while (data.size() < wanted) {
            const auto n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            data.append(buffer, static_cast<std::size_t>(n));
            const auto headEnd = data.find("\r\n\r\n");
            if (wanted == std::string::npos && headEnd != std::string::npos) {
                // With the blank line at offset 50 and a Content-Length of 5, reading stops once
                // 50 + 4 + 5 = 59 bytes are in.
                wanted = headEnd + 4 + ContentLength(data.substr(0, headEnd));
            }
        }
        return data;
    }

    static std::size_t ContentLength(std::string head) {
        for (auto& c : head)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto at = head.find("\r\ncontent-length:");
        if (at == std::string::npos) return 0;
        // 17 is the length of the text searched for, line break included; stoul skips the space
        // after the colon.
        return std::stoul(head.substr(at + 17));
    }

    std::string _reply;
    int _listener = -1;
    int _port = 0;
    std::atomic<int> _client = -1;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
};

} // namespace TestSupport
