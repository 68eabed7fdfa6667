#include "device/configuration_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace tsl::device {

namespace {

// Field writer and reader over the image, least significant byte first.
class ImageWriter {
  public:
    explicit ImageWriter(ConfigurationImage& image) : m_image(image) {}

    void u8(std::uint8_t value) { m_image[m_pos++] = value; }
    void u32(std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            u8(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void f32(float value) { u32(std::bit_cast<std::uint32_t>(value)); }
    // A text shorter than its field ends with a NUL; the rest stays zero.
    void text(const std::string& value, std::size_t width) {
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
        return m_pos <= m_image.size() && width <= m_image.size() - m_pos;
    }

    std::span<const std::uint8_t> m_image;
    std::size_t m_pos = 0;
};

// One list of the layout, used in both directions so they cannot drift apart.
template <typename Io, typename Model>
void layout(Io& io, Model& m) {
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

std::string describeErrno(int error) {
    return std::strerror(error);
}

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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {false, describeErrno(errno)};
    }
    // Only the image's length is of interest; anything beyond it is ignored.
    std::vector<std::uint8_t> bytes(kConfigurationImageSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) {
        return {false, "read error"};
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    ReadConfigurationImage(bytes, model);
    return {true, {}};
}

FileResult SaveConfigurationFile(const std::filesystem::path& path, const QTXHartHelper& model) {
    const auto image = WriteConfigurationImage(model);
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return {false, describeErrno(errno)};
    }
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return FileResult{false, describeErrno(error)};
    };
    std::size_t written = 0;
    while (written < image.size()) {
        const ssize_t n = ::write(fd, image.data() + written, image.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return fail(n < 0 ? errno : EIO);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        return fail(errno);
    }
    // mkstemp makes the file private; keep the old file's permissions, or those
    // of an ordinary document.
    struct stat old {};
    (void)::fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    if (::close(fd) != 0) {
        ::unlink(temporary.c_str());
        return {false, describeErrno(errno)};
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return {false, describeErrno(error)};
    }
    return {true, {}};
}

}  // namespace tsl::device
