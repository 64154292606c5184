/*
 * Gives each test its own empty folder under the system temp directory, named by process id and a
 * per-process counter, and removes it with its contents when the object is destroyed.
 */
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("torvane-schema-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A leftover folder with the same name is emptied first; the destructor passes an error_code
    // so a failed removal does not throw.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};
