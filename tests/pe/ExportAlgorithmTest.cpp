// The export lines of damaged directories against a step-by-step model of the algorithm: the
// three passes, read literally from the file's bytes with the stream's rules. Whatever shortcut
// the reader takes (failing early, reserving room, skipping the rest of a name's window), its
// lines and its failures must be the model's.
#include "base/Exceptions.h"
#include "tests/pe/ReaderTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

constexpr std::size_t kDirectory = Layout::SectionRaw;
constexpr std::int32_t kNameWindow = 256;
const std::vector<std::string> kReadError = {"Stream read error"};

std::int32_t Wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The stream's rules: a negative seek is refused; a plain read gives what the file still
// holds from the position; an exact read fails when it gets less than it asked for.
class ModelStream {
  public:
    explicit ModelStream(const std::vector<std::uint8_t>& bytes) : FBytes(bytes) {}
    void Seek(std::int32_t offset) {
        if (offset >= 0)
            FPosition = offset;
    }
    std::vector<std::uint8_t> Read(std::int32_t count) {
        const auto size = static_cast<std::int64_t>(FBytes.size());
        const std::int64_t got = std::clamp<std::int64_t>(size - FPosition, 0, count);
        const auto from = FBytes.begin() + std::min(FPosition, size);
        std::vector<std::uint8_t> bytes(from, from + got);
        FPosition += got;
        return bytes;
    }
    std::int64_t Exact(std::int32_t count) {
        const std::vector<std::uint8_t> bytes = Read(count);
        if (static_cast<std::int32_t>(bytes.size()) != count)
            throw EReadError();
        std::uint32_t value = 0;
        for (std::size_t i = bytes.size(); i-- > 0;)
            value = value << 8 | bytes[i];
        return count == 4 ? static_cast<std::int32_t>(value) : static_cast<std::int64_t>(value);
    }

  private:
    const std::vector<std::uint8_t>& FBytes;
    std::int64_t FPosition = 0;
};

// The lines that the algorithm gives for an image whose export directory lies at kDirectory
// in the one section of DefaultSections, sorted by their bytes; or the read error.
std::vector<std::string> ModelExports(const std::vector<std::uint8_t>& bytes) {
    ModelStream stream(bytes);
    stream.Seek(static_cast<std::int32_t>(kDirectory));
    const std::vector<std::uint8_t> raw = stream.Read(40);
    if (raw.size() != 40)
        return {};
    const auto field = [&raw](std::size_t at) {
        return Wrap(raw[at] | raw[at + 1] << 8 | raw[at + 2] << 16 | std::int64_t{raw[at + 3]} << 24);
    };
    if (field(0) != 0)
        return {};
    const std::int32_t base = field(16), n = std::min(field(20), field(24));
    const std::int32_t functions = field(28), names = field(32), ordinals = field(36);
    const std::int32_t delta = Layout::Delta;
    std::vector<std::int64_t> indexes;
    std::vector<std::string> lines;
    try {
        stream.Seek(Wrap(std::int64_t{ordinals} - delta));
        for (std::int32_t i = 0; i < n; ++i)
            indexes.push_back(stream.Exact(2));
        for (std::int32_t i = 0; i < n; ++i) {
            stream.Seek(Wrap(std::int64_t{names} - delta + 4 * std::int64_t{i}));
            stream.Seek(Wrap(stream.Exact(4) - delta));
            const std::vector<std::uint8_t> window = stream.Read(kNameWindow);
            const std::string name(window.begin(), std::find(window.begin(), window.end(), 0));
            lines.push_back(name + "\t" + std::to_string(Wrap(indexes[i] + base)) + "\t");
        }
        for (std::int32_t i = 0; i < n; ++i) {
            stream.Seek(Wrap(std::int64_t{functions} - delta + 4 * indexes[i]));
            lines[i] += std::to_string(stream.Exact(4));
        }
    } catch (const EReadError& error) {
        return {error.Message()};
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The reader's lines by their bytes, as the model sorts them.
std::vector<std::string> ReaderExports(const PEImage& image) {
    std::vector<std::string> lines = ExportsOrReadError(image);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Random damage to a sound export table: counts, table places, the file's end and what lies
// behind the tables, each drawn from the values at which the algorithm changes course.
class DamagedTables {
  public:
    explicit DamagedTables(unsigned seed) : FRandom(seed) {}

    PEImage Next() {
        PEImage image = MakePE(DefaultSections());
        WriteExports(image, kDirectory, SoundSpec());
        const std::size_t written = image.Size();
        // Behind the tables: zeros, or words that point into the file, for tables and names
        // read where the stream stands.
        const std::size_t tail = Draw(3) == 0 ? 0 : Draw(700);
        for (std::size_t at = written; at + 4 <= written + tail; at += 4)
            image.Put32(at, Draw(3) == 0 ? 0 : Rva(Draw(written + tail)));
        image.Resize(written + tail);
        for (std::size_t count : {20, 24})
            if (Draw(2) == 0)
                image.Put32(kDirectory + count, Count(image.Size()));
        for (std::size_t table : {28, 32, 36})
            if (Draw(3) == 0)
                image.Put32(kDirectory + table, Place(image.Size()));
        if (Draw(4) == 0)
            image.Put32(kDirectory + 16, static_cast<std::uint32_t>(FRandom()));
        if (Draw(6) == 0)
            image.Resize(kDirectory + 40 + Draw(image.Size() - kDirectory - 40));
        return image;
    }

  private:
    std::size_t Draw(std::size_t bound) { return bound == 0 ? 0 : FRandom() % bound; }
    static std::uint32_t Rva(std::size_t offset) {
        return static_cast<std::uint32_t>(offset) + Layout::Delta;
    }

    ExportSpec SoundSpec() {
        ExportSpec spec;
        const std::size_t count = Draw(7);
        for (std::size_t i = 0; i < count; ++i) {
            spec.Names.push_back(
                std::string(Draw(4) == 0 ? Draw(300) : Draw(12), static_cast<char>('a' + i)));
            spec.Ordinals.push_back(static_cast<std::uint16_t>(Draw(count + 3)));
        }
        for (std::size_t i = 0; i < count + Draw(4); ++i)
            spec.Functions.push_back(static_cast<std::uint32_t>(FRandom()));
        return spec;
    }

    std::uint32_t Count(std::size_t fileSize) {
        switch (Draw(6)) {
        case 0:
            return 0x7FFFFFFFu;
        case 1:
            return static_cast<std::uint32_t>(fileSize / 2 - 4 + Draw(8));
        case 2:
            return 0x80000000u | static_cast<std::uint32_t>(Draw(100));
        case 3:
            return static_cast<std::uint32_t>(Draw(fileSize / 4 + 1));
        default:
            return static_cast<std::uint32_t>(Draw(12));
        }
    }

    // An RVA whose file offset is negative, near the file's end, past it, anywhere inside it,
    // or near the largest offset.
    std::uint32_t Place(std::size_t fileSize) {
        switch (Draw(6)) {
        case 0:
            return static_cast<std::uint32_t>(Draw(Layout::Delta + 1));
        case 1:
            return Rva(fileSize) - static_cast<std::uint32_t>(Draw(12));
        case 2:
            return Rva(fileSize + Draw(16));
        case 3:
            return Layout::Delta + 0x7FFFFFFFu - static_cast<std::uint32_t>(Draw(16));
        case 4:
            return Layout::Delta - static_cast<std::uint32_t>(Draw(fileSize));
        default:
            return Rva(Draw(fileSize));
        }
    }

    std::mt19937 FRandom;
};

} // namespace

TEST(ExportAlgorithm, DamagedTablesGiveTheLinesOrTheErrorOfTheStepByStepModel) {
    DamagedTables tables(14006);
    int failures = 0, withLines = 0;
    for (int round = 0; round < 4000; ++round) {
        const PEImage image = tables.Next();
        const std::vector<std::string> expected = ModelExports(image.Bytes());
        ASSERT_EQ(ReaderExports(image), expected) << "round " << round;
        failures += expected == kReadError;
        withLines += !expected.empty() && expected != kReadError;
    }
    // The rounds reach both ends of the algorithm often.
    EXPECT_GT(failures, 400);
    EXPECT_GT(withLines, 400);
}
