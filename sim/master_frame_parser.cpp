/*
 * Picks master frames out of a byte stream in which noise and other traffic may stand between
 * them. feed() moves from preambles through delimiter, address, command, byte count and data to
 * the checksum, and returns a frame only on the byte that completes it. On a mismatch it falls
 * back to waiting for preambles.
 */
#include "sim/master_frame_parser.h"

namespace tsl::sim {

void MasterFrameParser::reset() {
    // The count of dropped frames and the minimum of preambles survive a reset.
    m_state = State::Preambles;
    m_frame = MasterFrame{};
    m_addressBytes = 0;
    m_dataLeft = 0;
    m_parity = 0;
}

void MasterFrameParser::restartWith(std::uint8_t byte) {
    reset();
    if (byte == 0xFF) {
        m_frame.preambles = 1;
        m_frame.raw.push_back(byte);
    }
}

std::optional<MasterFrame> MasterFrameParser::feed(std::uint8_t byte) {
    switch (m_state) {
        case State::Preambles:
            if (byte == 0xFF) {
                // An endless run of preambles must not grow the buffer without end.
                if (m_frame.preambles < kMaxKeptPreambles) {
                    m_frame.raw.push_back(byte);
                    ++m_frame.preambles;
                }
                return std::nullopt;
            }
            m_frame.raw.push_back(byte);
            // The delimiter starts the checksum, which leaves the preambles out of it. 0x02 brings
            // one address byte, 0x82 five.
            if ((byte == 0x02 || byte == 0x82) && m_frame.preambles >= m_minimumPreambles) {
                m_frame.longFrame = byte == 0x82;
                m_parity = byte;
                m_addressBytes = 0;
                m_state = State::Address;
            } else {
                // Noise or a burst/slave frame: wait for the next preambles.
                reset();
            }
            return std::nullopt;
        case State::Address:
            m_frame.raw.push_back(byte);
            m_parity ^= byte;
            m_frame.address[m_addressBytes++] = byte;
            if (m_addressBytes == (m_frame.longFrame ? 5u : 1u)) {
                m_state = State::Command;
            }
            return std::nullopt;
        case State::Command:
            m_frame.raw.push_back(byte);
            m_parity ^= byte;
            m_frame.command = byte;
            m_state = State::ByteCount;
            return std::nullopt;
        case State::ByteCount:
            m_frame.raw.push_back(byte);
            m_parity ^= byte;
            m_dataLeft = byte;
            // Without data the Data state must be skipped: its decrement would wrap 0 round to a
            // huge count.
            m_state = m_dataLeft == 0 ? State::Checksum : State::Data;
            return std::nullopt;
        case State::Data:
            m_frame.raw.push_back(byte);
            m_parity ^= byte;
            m_frame.data.push_back(byte);
            if (--m_dataLeft == 0) {
                m_state = State::Checksum;
            }
            return std::nullopt;
        case State::Checksum: {
            m_frame.raw.push_back(byte);
            // The XOR must match: 02 80 00 00 needs the checksum 82.
            if (byte != m_parity) {
                ++m_dropped;
                reset();
                return std::nullopt;
            }
            MasterFrame done = std::move(m_frame);
            // Gives the moved-from m_frame a defined value before the next byte.
            reset();
            return done;
        }
    }
    restartWith(byte);
    return std::nullopt;
}

}  // namespace tsl::sim
