#pragma once

#include <string>
#include <vector>

#include "session/record/report.h"

namespace tsl::session {

// A simple page setter on the report's grid: 16-pixel text, 20-pixel rows.
class PageSetter {
  public:
    // A line too long for the page goes on in the next, indented, broken at
    // a space where there is one: nothing of it is cut.
    void line(const std::string& text, ReportFont font = ReportFont::Normal, int x = 40) {
        const std::size_t width = static_cast<std::size_t>(kLineCharacters - (x - 40) / 10);
        std::string rest = text;
        bool first = true;
        do {
            const std::size_t room = first ? width : width - kContinuationIndent;
            std::string part;
            if (rest.size() <= room) {
                part = rest;
                rest.clear();
            } else {
                std::size_t cut = rest.rfind(' ', room);
                if (cut == std::string::npos || cut < room / 2) {
                    cut = room;
                }
                part = rest.substr(0, cut);
                rest = rest.substr(cut);
                rest.erase(0, rest.find_first_not_of(' '));
            }
            put((first ? std::string() : std::string(kContinuationIndent, ' ')) + part, font, x);
            first = false;
        } while (!rest.empty());
    }
    void gap() { m_y += 10; }
    // The lines a certificate is signed on, kept together.
    void signature() {
        gap();
        gap();
        keep(3);
        line("Technician: ____________________________   Signature: ______________________");
        gap();
        line("Date: ____________");
    }
    // Keeps a block together when it fits on a page of its own.
    void keep(int rows) {
        if (m_y + rows * 20 > kReportHeight - 40 && rows * 20 < kReportHeight - 120) {
            newPage();
        }
    }
    // Numbers every page "Page x of y" at its foot.
    std::vector<std::vector<TextRun>> take() {
        const std::size_t count = m_pages.size();
        for (std::size_t i = 0; i < count; ++i) {
            m_pages[i].push_back(
                {40, kReportHeight - 30, ReportFont::Normal,
                 "Page " + std::to_string(i + 1) + " of " + std::to_string(count)});
        }
        return std::move(m_pages);
    }

    static constexpr int kLineCharacters = 82;  // between the margins
    static constexpr std::size_t kContinuationIndent = 4;

  private:
    void put(const std::string& text, ReportFont font, int x) {
        if (m_pages.empty() || m_y + 20 > kReportHeight - 50) {
            newPage();
        }
        m_pages.back().push_back({x, m_y, font, text});
        m_y += 20;
    }

    void newPage() {
        m_pages.emplace_back();
        m_y = 40;
    }
    std::vector<std::vector<TextRun>> m_pages;
    int m_y = 40;
};

}  // namespace tsl::session
