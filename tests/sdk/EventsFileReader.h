#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace testing_support {

// A fresh events file path for one test, removed afterwards; reads the lines back as JSON.
class EventsFileReader {
public:
    EventsFileReader() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = std::filesystem::path(testing::TempDir()) / (name + ".events.jsonl");
        std::filesystem::remove(path_);
    }
    ~EventsFileReader() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    EventsFileReader(const EventsFileReader&) = delete;
    EventsFileReader& operator=(const EventsFileReader&) = delete;

    std::string path() const { return path_.string(); }
    bool exists() const { return std::filesystem::exists(path_); }

    std::string Text() const {
        std::ifstream in(path_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Every line parsed; a line that is not one JSON object fails the test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
            EXPECT_TRUE(parsed.is_object()) << "not a JSON object: " << line;
            lines.push_back(std::move(parsed));
        }
        return lines;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
