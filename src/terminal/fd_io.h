// Standard input and output of the process, through read(2) and write(2).
#pragma once

#include <cstddef>
#include <string_view>

#include "core/console.h"

namespace kov {

class FdInput final : public Input {
  public:
    explicit FdInput(int fd) : fd_(fd) {}
    std::size_t read(char* buf, std::size_t cap) override;

  private:
    int fd_;
};

class FdOutput final : public Output {
  public:
    explicit FdOutput(int fd) : fd_(fd) {}
    bool write(std::string_view bytes) override;
    // The errno of the write that failed for good, 0 while all got through.
    int error() const { return error_; }

  private:
    bool fail(int err);
    int fd_;
    int error_ = 0;
};

}  // namespace kov
