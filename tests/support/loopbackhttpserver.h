// A tiny HTTP server on 127.0.0.1 for transport tests: it listens on an
// ephemeral port, serves one connection at a time on its own thread, records
// each request target and answers from a script. Every wait is bounded and
// the destructor stops and joins the thread.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The server thread accepts, parses, runs the script and replies. It shares the stop flag, which
// is atomic, and the target list, guarded by m_Lock, with the test's thread.
class LoopbackHttpServer
{
public:
    struct Reply
    {
        enum Kind
        {
            eAnswer,        // status line, headers and the whole body
            eCloseSilently, // the connection closes without a byte
            eTruncate,      // Content-Length promises more than is sent
            eDelay          // the answer comes after delayMs
        };
        Kind kind = eAnswer;
        int status = 200;
        std::string body;
        int delayMs = 0;
    };
    // Called on the server thread, so state it shares with the test needs its own guard.
    typedef std::function<Reply(const std::string& target)> Script;

    explicit LoopbackHttpServer(Script script) : m_Script(std::move(script))
    {
        m_Listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname then reads back for port().
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (m_Listener < 0 || bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(m_Listener, 8) != 0 ||
            getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_iPort = ntohs(address.sin_port);
        // Started last, once the socket listens. If a step above failed, no thread runs and port()
        // stays 0.
        m_Thread = std::thread([this] { run(); });
    }

    ~LoopbackHttpServer()
    {
        // The flag has to be set before the join, or run() would never end. The listener is closed
        // after the join because the thread still polls it until then.
        m_bStop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        if (m_Listener >= 0)
            close(m_Listener);
    }

    int port() const { return m_iPort; }
    std::string baseAddress() const { return "http://127.0.0.1:" + std::to_string(m_iPort) + "/nemrest/"; }

    std::vector<std::string> targets() const
    {
        // The copy is made under the lock, so the caller can read it while the server goes on
        // recording.
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_Targets;
    }

    // The request target's path after "/nemrest/" and its decoded arguments.
    static std::string command(const std::string& target, std::map<std::string, std::string>& arguments)
    {
        const std::string prefix = "/nemrest/";
        const size_t query = target.find('?');
        std::string path = target.substr(0, query);
        if (path.compare(0, prefix.size(), prefix) == 0)
            path = path.substr(prefix.size());
        arguments.clear();
        if (query == std::string::npos)
            return path;
        size_t start = query + 1;
        // For "?a=1&b" this stores a as "1" and b as an empty string; a repeated name keeps its
        // last value. The <= lets a bare "?" through once, as one empty name.
        while (start <= target.size())
        {
            size_t end = target.find('&', start);
            if (end == std::string::npos)
                end = target.size();
            const std::string pair = target.substr(start, end - start);
            const size_t equals = pair.find('=');
            arguments[decode(pair.substr(0, equals))] =
                equals == std::string::npos ? std::string() : decode(pair.substr(equals + 1));
            start = end + 1;
        }
        return path;
    }

    static std::string decode(const std::string& text)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i)
        {
            // Needs two characters after the percent sign: "%2F" becomes a slash, while a cut-off
            // "%2" is copied unchanged.
            if (text[i] == '%' && i + 2 < text.size())
            {
                out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
                i += 2;
            }
            else
                out += text[i];
        }
        return out;
    }

private:
    void run()
    {
        while (!m_bStop)
        {
            pollfd listening = {m_Listener, POLLIN, 0};
            // Waits at most 20 ms at a time, so the loop soon notices the stop flag when no client
            // connects.
            if (poll(&listening, 1, 20) <= 0)
                continue;
            const int connection = accept(m_Listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            serve(connection);
            close(connection);
        }
    }

    void serve(int connection)
    {
        // Limits each receive and send to two seconds, so a stalled client cannot block the
        // thread, and with it the destructor's join, for good.
        timeval timeout = {2, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        std::string request;
        char buffer[1024];
        // The headers may arrive in several pieces, so reading goes on until the blank line or
        // until 16384 bytes are reached.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384)
        {
            const ssize_t count = recv(connection, buffer, sizeof(buffer), 0);
            // The client closed, failed or timed out before finishing its headers: no target is
            // recorded and the script is not asked.
            if (count <= 0)
                return;
            request.append(buffer, static_cast<size_t>(count));
        }
        // "GET <target> HTTP/1.1"
        const size_t first = request.find(' ');
        // Without a space, first + 1 wraps to 0 and this search fails as well, leaving the target
        // empty.
        const size_t second = request.find(' ', first + 1);
        const std::string target =
            first == std::string::npos || second == std::string::npos ? "" : request.substr(first + 1, second - first - 1);
        {
            // The lock ends with this block, before the script runs, so a script may itself call
            // targets(). Recording before the reply means a client that has its answer will find
            // its target listed.
            std::lock_guard<std::mutex> guard(m_Lock);
            m_Targets.push_back(target);
        }
        const Reply reply = m_Script(target);
        if (reply.kind == Reply::eCloseSilently)
            return;
        if (reply.kind == Reply::eDelay)
            waitUnlessStopped(reply.delayMs);
        // A five-byte body sent as eTruncate announces 105 bytes, so the client sees the
        // connection end early.
        const size_t promised = reply.body.size() + (reply.kind == Reply::eTruncate ? 100 : 0);
        const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " Reply\r\n" +
                                   "Content-Type: text/xml\r\nContent-Length: " + std::to_string(promised) +
                                   "\r\nConnection: close\r\n\r\n" + reply.body;
        // MSG_NOSIGNAL makes sending to a client that has gone return an error instead of raising
        // SIGPIPE, which would end the test process.
        send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    }

    void waitUnlessStopped(int milliseconds)
    {
        // Sleeps in steps of 10 ms, so a long scripted delay does not hold up the destructor.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!m_bStop && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    Script m_Script;
    int m_Listener = -1;
    int m_iPort = 0;
    std::atomic<bool> m_bStop{false};
    std::thread m_Thread;
    // Mutable because targets() is const but still has to lock it.
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Targets;
};
