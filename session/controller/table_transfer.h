#pragma once

#include <array>

#include "session/controller/session_types.h"

namespace tsl::session {

// A custom-table transfer under way: the point it has come to, how many in
// all, and the points read so far. Those replace the editor's table only when
// the whole table came: a stopped or failed upload leaves it as it was.
class TableTransfer {
  public:
    void begin(int count) {
        m_index = 0;
        m_count = count;
    }
    int index() const { return m_index; }
    int count() const { return m_count; }
    int pointsWritten() const { return m_pointsWritten; }
    // Percent of the table done so far.
    int percent() const { return m_count > 0 ? m_index * 100 / m_count : 0; }

    // Download: the index of the next point to write, or -1 when all are written.
    int takeNextPoint() {
        if (allDone()) {
            return -1;
        }
        return m_index++;
    }
    void pointWritten() { ++m_pointsWritten; }

    // Upload: whether every point has been read.
    bool allDone() const { return m_index >= m_count || m_index >= kMaxCurvePoints; }
    void stage(float x, float y) {
        m_x[static_cast<std::size_t>(m_index)] = x;
        m_y[static_cast<std::size_t>(m_index)] = y;
        ++m_index;
    }
    void commitTo(TableDialogData& table) const {
        for (int i = 0; i < m_count && i < kMaxCurvePoints; ++i) {
            table.x[static_cast<std::size_t>(i)] = m_x[static_cast<std::size_t>(i)];
            table.y[static_cast<std::size_t>(i)] = m_y[static_cast<std::size_t>(i)];
        }
        table.count = m_count < kMaxCurvePoints ? m_count : kMaxCurvePoints;
    }

    // What an ended activity wrote is forgotten with it.
    void activityEnded() { m_pointsWritten = 0; }

  private:
    std::array<float, kMaxCurvePoints> m_x{};
    std::array<float, kMaxCurvePoints> m_y{};
    int m_index = 0;
    int m_count = 0;
    int m_pointsWritten = 0;
};

}  // namespace tsl::session
