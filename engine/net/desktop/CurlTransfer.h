#pragma once

// Internal to engine/net's desktop files: the only header that brings curl in.

#include <curl/curl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/WebTransfer.h"

namespace engine {

// The transfer's curl handle and what it has received so far.
struct WebTransfer::Wire {
    struct EasyDeleter {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct ListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

    static size_t Receive(char* data, size_t size, size_t count, void* self);

    std::unique_ptr<CURL, EasyDeleter> easy{curl_easy_init()};
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::string received;
    bool tooLarge = false;
    std::function<void(WebResponse&)> reader;
    std::thread reading;
    std::atomic<bool> read{false};
    char errorText[CURL_ERROR_SIZE] = {};
};

// Takes the outcome from the finished handle.
void CompleteTransfer(WebTransfer& transfer, CURLcode code);

}  // namespace engine
