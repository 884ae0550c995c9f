// Records the marks as the web build's observer hears them, in order.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"

namespace kov::test {

struct Mark {
    enum class Kind { picture, status, figure, question };
    Kind kind = Kind::picture;
    std::size_t start = 0, end = 0;             // a question's are both where it was asked
    const std::string_view* picture = nullptr;  // a picture's first line
    StatusLook look = StatusLook::banner;
    StatusValues values{};
    std::string name;  // a figure's name
    Question question{};
};

class MarkLog final : public OutputMarks {
  public:
    void picture(std::span<const std::string_view> lines, std::size_t start,
                 std::size_t end) override {
        add(Mark::Kind::picture, start, end).picture = lines.data();
    }
    void status(StatusLook look, const StatusValues& values, std::size_t start,
                std::size_t end) override {
        Mark& m = add(Mark::Kind::status, start, end);
        m.look = look;
        m.values = values;
    }
    void figure(std::string_view name, std::size_t start, std::size_t end) override {
        add(Mark::Kind::figure, start, end).name = name;
    }
    void question(const Question& q, std::size_t at) override {
        add(Mark::Kind::question, at, at).question = q;
    }

    // The marks of one kind, in order.
    std::vector<Mark> of(Mark::Kind kind) const {
        std::vector<Mark> found;
        for (const Mark& m : marks)
            if (m.kind == kind) found.push_back(m);
        return found;
    }

    std::vector<Mark> marks;

  private:
    Mark& add(Mark::Kind kind, std::size_t start, std::size_t end) {
        Mark& m = marks.emplace_back();
        m.kind = kind;
        m.start = start;
        m.end = end;
        return m;
    }
};

}  // namespace kov::test
