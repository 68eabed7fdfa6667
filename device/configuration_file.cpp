/*
 * Turns the settings in a QTXHartHelper model into a byte image of fixed layout and back, and
 * loads and saves that image as a file. One template, layout, lists the fields; a writer or a
 * reader passed to it does the work and advances its own position, so the order of calls is the
 * file format. A load tests the file before it touches the model, so a refused file changes
 * nothing.
 */
#include "device/configuration_file.h"

#include <bit>
#include <iterator>
#include <vector>

#include "serial/file_replace.h"

namespace tsl::device {

namespace {

// Field writer and reader over the image, least significant byte first.
class ImageWriter {
  public:
    explicit ImageWriter(ConfigurationImage& image) : m_image(image) {}

    void u8(std::uint8_t value) { m_image[m_pos++] = value; }
    void u32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            // The lowest byte goes first on any machine: 0x12345678 is stored as 78 56 34 12.
            u8(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
    // A text shorter than its field ends with a NUL; the rest stays zero.
    void text(const std::string& value, std::size_t width) {
        // A text as long as its field or longer is cut at the width and has no NUL: ABCDEF in a
        // field of 5 is stored as ABCDE.
        for (std::size_t i = 0; i < width; ++i) {
            u8(i < value.size() ? static_cast<std::uint8_t>(value[i]) : 0);
        }
    }

  private:
    ConfigurationImage& m_image;
    std::size_t m_pos = 0;
};

class ImageReader {
  public:
    explicit ImageReader(std::span<const std::uint8_t> image) : m_image(image) {}

    void u8(std::uint8_t& field) {
        if (has(1)) {
            field = m_image[m_pos];
        }
        // The position moves on even when the field did not fit. Otherwise a later, narrower field
        // would pick up leftover bytes: in an image of 13 bytes, damping at offset 11 does not
        // fit, and measurementMode must not read byte 11 instead.
        m_pos += 1;
    }
    void u32(std::uint32_t& field) {
        if (has(4)) {
            field = 0;
            for (int i = 3; i >= 0; --i) {
                field = (field << 8) | m_image[m_pos + static_cast<std::size_t>(i)];
            }
        }
        m_pos += 4;
    }
    void f32(float& field) {
        // Starts from the field's present bits, so a value missing from the image comes back
        // unchanged.
        std::uint32_t bits = std::bit_cast<std::uint32_t>(field);
        u32(bits);
        field = std::bit_cast<float>(bits);
    }
    // Up to the first NUL, at most the width; trailing blanks stay.
    void text(std::string& field, std::size_t width) {
        if (has(width)) {
            const auto begin = m_image.begin() + static_cast<std::ptrdiff_t>(m_pos);
            const auto end = begin + static_cast<std::ptrdiff_t>(width);
            field.assign(begin, std::find(begin, end, std::uint8_t{0}));
        }
        m_pos += width;
    }

  private:
    bool has(std::size_t width) const {
        // The first test keeps the unsigned subtraction from wrapping once the position has passed
        // the end.
        return m_pos <= m_image.size() && width <= m_image.size() - m_pos;
    }

    std::span<const std::uint8_t> m_image;
    std::size_t m_pos = 0;
};

// One list of the layout, used in both directions so they cannot drift apart.
template <typename Io, typename Model>
void layout(Io& io, Model& m) {
    // Fields have no markers, so inserting, moving or resizing one shifts all that follow and
    // changes the meaning of existing files. The widths add up to 140 bytes, which the image must
    // be able to hold.
    io.u8(m.dateDay);
    io.u8(m.dateMonth);
    io.u8(m.dateYear);
    io.f32(m.upperRangeValue);
    io.f32(m.lowerRangeValue);
    io.f32(m.damping);
    io.u8(m.measurementMode);
    io.u32(m.outputLower);
    io.u32(m.outputUpper);
    io.u8(m.config3);
    io.u8(m.displayMode);
    io.text(m.message, 32);
    io.text(m.tag, 8);
    io.text(m.descriptor, 16);
    io.f32(m.curveUpper);
    io.f32(m.curveLower);
    io.u8(m.curveUnits);
    io.text(m.curveLabel, 5);
    io.f32(m.trimPoint1Value);
    io.f32(m.trimPoint2Value);
    io.u32(m.inputThreshold);
    io.u32(m.inputHysteresis);
    io.u32(m.inputTimeout);
    io.u8(m.averagingFilter);
    io.u8(m.inputConfig);
    io.f32(m.overRangeLimit);
    io.f32(m.underRangeLimit);
    io.f32(m.scalingUpper);
    io.f32(m.scalingLower);
    io.u8(m.scalingEnabled);
    io.text(m.scalingLabel, 5);
}

// The writer only reads the model, but shares the layout with the reader.
struct ConstWriter {
    ImageWriter& out;
    void u8(const std::uint8_t& v) { out.u8(v); }
    void u32(const std::uint32_t& v) { out.u32(v); }
    void f32(const float& v) { out.f32(v); }
    void text(const std::string& v, std::size_t width) { out.text(v, width); }
};

}  // namespace

ConfigurationImage WriteConfigurationImage(const QTXHartHelper& model) {
    ConfigurationImage image{};
    ImageWriter writer(image);
    ConstWriter io{writer};
    layout(io, model);
    return image;
}

void ReadConfigurationImage(std::span<const std::uint8_t> image, QTXHartHelper& model) {
    ImageReader reader(image);
    layout(reader, model);
}

FileResult LoadConfigurationFile(const std::filesystem::path& path, QTXHartHelper& model) {
    const auto read = serial::ReadFileLimited(path, kConfigurationImageSize);
    if (!read.ok) {
        return {false, read.cause, 0};
    }
    // The reader would accept an empty image and change nothing, so it is reported here as a
    // failure.
    if (read.bytes.empty()) {
        return {false, "the file is empty", 0};
    }
    if (read.longer) {
        return {false,
                "the file is longer than a configuration (" +
                    std::to_string(kConfigurationImageSize) + " bytes)",
                0};
    }
    // A shorter file is accepted: fields beyond its end keep the model's values, and the byte
    // count returned shows how much was there.
    ReadConfigurationImage(read.bytes, model);
    return {true, {}, read.bytes.size()};
}

FileResult SaveConfigurationFile(const std::filesystem::path& path, const QTXHartHelper& model) {
    const auto image = WriteConfigurationImage(model);
    const auto written = serial::ReplaceFileContents(path, image);
    return {written.ok, written.cause, written.ok ? image.size() : 0};
}

}  // namespace tsl::device
