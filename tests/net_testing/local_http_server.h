#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace lastpiece::net_testing {

// A tiny HTTP server on 127.0.0.1 for tests, on a port of its own, that answers every request as
// its mode says until it is destroyed.
class LocalHttpServer {
 public:
  enum class Mode {
    Answer,    // 200 with a short body
    NotFound,  // 404
    Garbage,   // bytes that are not HTTP, then the connection closes
    Stall,     // reads the request and never answers
  };

  explicit LocalHttpServer(Mode mode = Mode::Answer) : mode_(mode) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 8);
    port_ = PortOf(listener_);
    if (pipe(stop_) != 0) stop_[0] = stop_[1] = -1;
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    const char byte = 0;
    if (write(stop_[1], &byte, 1) != 1) {
      // The thread then ends at its next wake-up; nothing better to do in a destructor.
    }
    thread_.join();
    for (int fd : {listener_, stop_[0], stop_[1]}) close(fd);
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  void SetMode(Mode mode) { mode_ = mode; }
  int requests() const { return requests_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/probe"; }

  // An address on 127.0.0.1 where nothing listens, so a connection is refused.
  static std::string RefusingUrl() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const int port = PortOf(fd);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + "/probe";
  }

 private:
  static int PortOf(int fd) {
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    return ntohs(bound.sin_port);
  }

  void Serve() {
    std::vector<int> held;  // stalled connections stay open until the server stops
    while (true) {
      pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents != 0) break;
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      ReadRequest(client);
      ++requests_;
      const std::string reply = Reply(mode_);
      if (mode_ == Mode::Stall) {
        held.push_back(client);
        continue;
      }
      if (send(client, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) {
        // The client went away; the next request is served all the same.
      }
      close(client);
    }
    for (int fd : held) close(fd);
  }

  // Up to the blank line that ends the request's head, or until the client stops sending.
  static void ReadRequest(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd fd{client, POLLIN, 0};
      if (poll(&fd, 1, 2000) <= 0) return;
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<std::size_t>(n));
    }
  }

  static std::string Reply(Mode mode) {
    switch (mode) {
      case Mode::Answer:
        return "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      case Mode::NotFound:
        return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      case Mode::Garbage:
        return "\x16\x03\x01 nothing like an answer \x7f\x01\r\n\r\n";
      case Mode::Stall:
        break;
    }
    return {};
  }

  std::atomic<Mode> mode_;
  std::atomic<int> requests_{0};
  int listener_ = -1;
  int port_ = 0;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace lastpiece::net_testing
