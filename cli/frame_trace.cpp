/*
 * Renders raw HART frames as readable trace lines: time, direction, the bytes in hex and a decoded
 * summary. The decoder walks the bytes once from the front and checks the length before each part
 * it reads, so a truncated frame yields the text gathered so far and a note of where it stopped.
 * Command numbers are turned into names by a fixed table.
 */
#include "cli/frame_trace.h"

#include <map>

#include "hart/response_text.h"
#include "session/texts.h"

namespace tsl::cli {

// Gives an empty string for a number not in the table; DecodeFrame then prints the number alone.
std::string CommandName(int command) {
    static const std::map<int, const char*> kNames = {
        {0, "read unique identifier"},
        {1, "read primary variable"},
        {2, "read loop current and percent of range"},
        {3, "read dynamic variables and loop current"},
        {6, "write polling address"},
        {11, "read unique identifier by tag"},
        {12, "read message"},
        {13, "read tag, descriptor, date"},
        {14, "read primary variable transducer information"},
        {15, "read device information"},
        {16, "read final assembly number"},
        {17, "write message"},
        {18, "write tag, descriptor, date"},
        {19, "write final assembly number"},
        {21, "read unique identifier by long tag"},
        {22, "write long tag"},
        {34, "write primary variable damping value"},
        {35, "write primary variable range values"},
        {36, "set primary variable upper range value"},
        {37, "set primary variable lower range value"},
        {38, "reset configuration changed flag"},
        {40, "enter/exit fixed current mode"},
        {42, "perform device reset"},
        {44, "write primary variable units"},
        {45, "trim loop current zero"},
        {46, "trim loop current gain"},
        {48, "read additional device status"},
        {59, "write number of response preambles"},
        {128, "read sensor type"},
        {129, "write sensor type"},
        {130, "read fail mode"},
        {131, "write fail mode"},
        {132, "write scaling information"},
        {133, "read scaling information"},
        {134, "write device identifier"},
        {135, "write hardware revision"},
        {136, "read display mode"},
        {137, "enter/exit pass-through"},
        {138, "pass command"},
        {139, "read pass response"},
        {140, "reset trimming values"},
        {143, "write display mode"},
        {144, "write output scaling"},
        {145, "read output scaling"},
        {147, "write configuration 3"},
        {148, "read configuration 3"},
        {149, "trim analog output zero"},
        {150, "trim analog output full"},
        {152, "write custom curve range"},
        {153, "read custom curve range"},
        {160, "read number of custom curve points"},
        {161, "write number of custom curve points"},
        {162, "read custom curve point"},
        {163, "write custom curve point"},
        {164, "read sensor trim points"},
        {165, "write sensor trim points"},
        {166, "write sensor trim zero"},
        {167, "write sensor trim full"},
        {168, "write lower calibration value"},
        {169, "write upper calibration value"},
        {170, "specify custom curve point to read"},
        {171, "write alarm configuration"},
        {172, "read alarm configuration"},
    };
    const auto it = kNames.find(command);
    return it == kNames.end() ? std::string{} : it->second;
}

// For example 02 80 00 00 82 gives "STX short 80 cmd 0 (read unique identifier) bc 0 checksum ok".
std::string DecodeFrame(const std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    // Skips the preamble, whose length varies. A frame of nothing but FF, or an empty one, has no
    // delimiter left to read.
    while (i < bytes.size() && bytes[i] == 0xFF) {
        ++i;
    }
    if (i >= bytes.size()) {
        return "no delimiter";
    }
    // Remembered because the checksum covers the frame from the delimiter on, without the
    // preamble.
    const std::size_t start = i;
    const std::uint8_t delimiter = bytes[i++];
    // The top bit selects the five-byte address, the low three bits the frame type: 86 is a long
    // ACK, 02 a short STX.
    const bool longFrame = (delimiter & 0x80) != 0;
    const int type = delimiter & 0x07;
    std::string text = type == 2 ? "STX" : type == 6 ? "ACK" : type == 1 ? "BACK" : "?";
    text += longFrame ? " long " : " short ";
    const std::size_t addressLength = longFrame ? 5 : 1;
    // The 2 stands for the command and byte count that follow the address. Testing all of them
    // here lets the reads below go unchecked.
    if (bytes.size() < i + addressLength + 2) {
        return text + "(cut short in the header)";
    }
    for (std::size_t k = 0; k < addressLength; ++k) {
        text += session::Format("%02X", bytes[i + k]);
    }
    i += addressLength;
    const int command = bytes[i++];
    const std::size_t count = bytes[i++];
    text += session::Format(" cmd %d", command);
    if (const std::string name = CommandName(command); !name.empty()) {
        text += " (" + name + ")";
    }
    text += session::Format(" bc %zu", count);
    // Only replies begin their data with a response code and a device status; in a request the
    // same bytes are ordinary data. Both the stated count and the bytes present must reach 2, or
    // this part is left out.
    if (type == 6 || type == 1) {
        if (count >= 2 && bytes.size() >= i + 2) {
            const std::uint8_t first = bytes[i];
            const std::uint8_t second = bytes[i + 1];
            // With the top bit set the first byte reports a communication error and is shown in
            // hex; otherwise it is a response code, explained in words unless it is 0.
            if ((first & 0x80) != 0) {
                text += session::Format(" communication error %02X", first);
            } else {
                text += session::Format(" rc %d", first);
                if (first != 0) {
                    text +=
                        " (" + hart::ResponseText(static_cast<std::uint16_t>(command), first) + ")";
                }
            }
            text += session::Format(" status %02X", second);
        }
    }
    // The 1 is the checksum byte. Tested after the status, so a frame cut short later still shows
    // its response code.
    if (bytes.size() < i + count + 1) {
        return text + " (cut short in the data)";
    }
    // The checksum is the XOR of every byte from the delimiter to the end of the data: 02 ^ 80 ^
    // 00 ^ 00 is 82. Bytes after the checksum are ignored.
    std::uint8_t checksum = 0;
    for (std::size_t k = start; k < i + count; ++k) {
        checksum = static_cast<std::uint8_t>(checksum ^ bytes[k]);
    }
    text += checksum == bytes[i + count] ? " checksum ok" : " checksum BAD";
    return text;
}

std::string TraceLine(std::chrono::milliseconds sinceStart, bool sent,
                      const std::vector<std::uint8_t>& bytes) {
    std::string hex;
    for (auto b : bytes) {
        hex += session::Format("%02X ", b);
    }
    // Drops the space after the last byte; the check is needed because pop_back on an empty string
    // is undefined.
    if (!hex.empty()) {
        hex.pop_back();
    }
    // The time is padded to eight places so that the columns line up from one line to the next.
    return session::Format("%8lld ms %s ", static_cast<long long>(sinceStart.count()),
                           sent ? "->" : "<-") +
           hex + " | " + DecodeFrame(bytes);
}

}  // namespace tsl::cli
