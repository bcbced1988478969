// The import table: one entry per imported DLL (letter case ignored), each with its routines.
#include "pe/PEFileInfo.h"

#include "pe/Layouts.h"
#include "pe/RawBytes.h"
#include "base/TextUtils.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

using namespace RawBytes;
using namespace PELayouts;

namespace {

constexpr std::size_t kImportDirectoryRva = 104; // in the optional header
constexpr std::int32_t kDllNameWindow = 1024;
constexpr std::int32_t kHintSize = 2;
constexpr std::int32_t kItemNameWindow = 256; // the hint/name entry is read as a 258-byte window
constexpr std::uint32_t kOrdinalFlag = 0x80000000u;

// Puts the stream back where it stood, on every way out.
class PositionKeeper {
  public:
    explicit PositionKeeper(TFileStream& stream) : FStream(stream), FPosition(stream.Position()) {}
    PositionKeeper(const PositionKeeper&) = delete;
    PositionKeeper& operator=(const PositionKeeper&) = delete;
    ~PositionKeeper() { FStream.SetPosition(FPosition); }

  private:
    TFileStream& FStream;
    std::int64_t FPosition;
};

} // namespace

void TPEFileInfo::ReadImports() {
    FImports.Clear();
    std::int32_t rva = 0, delta = 0;
    if (!FindDirectory(kImportDirectoryRva, rva, delta))
        return;

    // A sound file holds each thunk once, in 4 bytes of its own; descriptors sharing one long
    // array of a damaged file would otherwise ask for (file size)^2 items.
    FImportItemsLeft = FStream->Size() / 4;
    // Entries by DLL name, letter case folded as the list compares: a lookup per descriptor
    // that stays cheap however many descriptors a damaged file has.
    std::unordered_map<std::string, TImportExport*> entries;

    SetPosition(WrapSub(rva, delta));
    TImportDescriptor descriptor{};
    ReadPlain(descriptor.data(), kImportDescriptorSize);
    // The walk moves 20 bytes per descriptor (the name and thunk reads put the position back),
    // so it ends at the end of the file at the latest.
    while (DecodeImportDescriptor(descriptor.data()).Name != 0 && FStream->Position() < FStream->Size()) {
        const std::string name = ReadNameAt(WrapSub(DecodeImportDescriptor(descriptor.data()).Name, delta));
        TImportExport*& entry = entries[UpperCaseAscii(name)];
        if (entry == nullptr) {
            auto created = std::make_unique<TImportExport>();
            created->FDllName = name;
            entry = created.get();
            FImports.AddObject(name, std::move(created));
        }
        ReadImportThunks(descriptor, delta, *entry);
        descriptor.fill(0);
        ReadPlain(descriptor.data(), kImportDescriptorSize);
    }
    FImports.Sort();
}

std::string TPEFileInfo::ReadNameAt(std::int32_t Offset) {
    PositionKeeper keeper(*FStream);
    SetPosition(Offset);
    char name[kDllNameWindow];
    return std::string(name, ReadName(name, kDllNameWindow));
}

void TPEFileInfo::ReadImportThunks(const TImportDescriptor& Descriptor, std::int32_t Delta,
                                   TImportExport& Imports) {
    PositionKeeper keeper(*FStream);
    const ImportDescriptor fields = DecodeImportDescriptor(Descriptor.data());
    const std::int32_t array = fields.OriginalFirstThunk != 0 ? fields.OriginalFirstThunk : fields.FirstThunk;
    SetPosition(WrapSub(array, Delta));

    std::uint8_t raw[4] = {};
    ReadPlain(raw, 4);
    while (FStream->Position() < FStream->Size() && U32(raw, 0) != 0 && FImportItemsLeft > 0) {
        const std::int64_t behindThunk = FStream->Position();
        AddImportItem(U32(raw, 0), Delta, Imports);
        FStream->SetPosition(behindThunk);
        std::fill(raw, raw + 4, 0);
        ReadPlain(raw, 4);
    }
}

void TPEFileInfo::AddImportItem(std::uint32_t Thunk, std::int32_t Delta, TImportExport& Imports) {
    --FImportItemsLeft;
    if (Thunk & kOrdinalFlag) {
        TImportExportItem* item = Imports.AddItem();
        item->FHintOrdinal = static_cast<std::int32_t>(Thunk & 0xFFFF);
        return;
    }
    SetPosition(WrapSub(static_cast<std::int32_t>(Thunk), Delta));
    std::uint8_t hint[kHintSize] = {};
    char name[kItemNameWindow];
    const std::size_t nameLength =
        ReadPlain(hint, kHintSize) == kHintSize ? ReadName(name, kItemNameWindow) : 0;
    TImportExportItem* item = Imports.AddItem();
    item->FHintOrdinal = Signed16(hint, 0);
    item->FItemName.assign(name, nameLength);
}
