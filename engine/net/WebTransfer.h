#pragma once

// Internal to engine/net: the only header that brings curl in.

#include <curl/curl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Routine.h"
#include "engine/net/WebResponse.h"

namespace engine {

class WebClient;
class WebRequest;

// A request on the wire: its curl handle, what it sends and what it has received so far.
class WebTransfer {
public:
    WebTransfer();
    ~WebTransfer();
    WebTransfer(const WebTransfer&) = delete;
    WebTransfer& operator=(const WebTransfer&) = delete;

    // Sets the handle up for `request`; false with the reason when it cannot be sent.
    bool Prepare(const WebRequest& request, std::string& error);
    // Takes the outcome from the finished handle.
    void Complete(CURLcode code);
    void Fail(std::string error);

    CURL* easy() const { return easy_.get(); }

    // Runs the request's reply reader on a thread of its own; Read() tells when it finished.
    void StartReading();
    bool Read() const { return read_.load(std::memory_order_acquire); }
    // Waits for the reader; afterwards the response is the main thread's again.
    void FinishReading();
    bool HasReader() const { return static_cast<bool>(reader_); }

    WebClient* client = nullptr;  // set while the client drives it (the reader included)
    Routine::Handle waiter;
    bool done = false;
    WebResponse response;

private:
    static size_t Receive(char* data, size_t size, size_t count, void* self);

    struct EasyDeleter {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct ListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

    std::unique_ptr<CURL, EasyDeleter> easy_;
    std::unique_ptr<curl_slist, ListDeleter> headers_;
    std::string received_;
    bool tooLarge_ = false;
    std::function<void(WebResponse&)> reader_;
    std::thread reading_;
    std::atomic<bool> read_{false};
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
