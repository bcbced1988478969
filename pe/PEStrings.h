// The PE reader's string table: every label and fixed value text of its lines.
#pragma once

namespace PEStrings {

// The only message in the table; every other entry is a field label or the text of a fixed value.
inline constexpr char sNotAPEFile[] = "Not a PE File";

// DOS header labels.
inline constexpr char sDosMagic[] = "Magic number";
// DOS header field labels are plain English phrases with no format specifiers, so they can be
// shown exactly as written.
inline constexpr char sDosBytesOnLastPage[] = "Bytes on last page of file";
inline constexpr char sDosPages[] = "Pages in file";
inline constexpr char sDosRelocations[] = "Relocations";
inline constexpr char sDosHeaderParagraphs[] = "Size of header in paragraphs";
inline constexpr char sDosMinAlloc[] = "Minimum extra paragraphs";
inline constexpr char sDosMaxAlloc[] = "Maximum extra paragraphs";
// The word relative is part of the label text, as it is for the CS label below.
inline constexpr char sDosSS[] = "Initial (relative) SS value";
inline constexpr char sDosSP[] = "Initial SP value";
inline constexpr char sDosChecksum[] = "Checksum";
inline constexpr char sDosIP[] = "Initial IP value";
inline constexpr char sDosCS[] = "Initial (relative) CS value";
inline constexpr char sDosRelocTable[] = "File address of relocation table";
inline constexpr char sDosOverlay[] = "Overlay number";
inline constexpr char sDosOemId[] = "OEM identifier";
inline constexpr char sDosOemInfo[] = "OEM information";
// Last of the DOS header labels; the file header group follows.
inline constexpr char sDosPEHeader[] = "PE header address";

// File header labels.
inline constexpr char sFileMachine[] = "Machine";
// File header labels; like the DOS labels they name fields only and carry no value formatting.
inline constexpr char sFileSections[] = "Number of sections";
inline constexpr char sFileTimeDate[] = "Time/Date stamp";
inline constexpr char sFileSymbolTable[] = "Address of symbol table";
inline constexpr char sFileSymbols[] = "Number of symbols";
inline constexpr char sFileOptionalSize[] = "Size of optional header";
inline constexpr char sFileCharacteristics[] = "Characteristics";

// Machine names.
inline constexpr char sCpuI386[] = "Intel 80386";
// Machine names are whole display texts, vendor included, not abbreviations.
inline constexpr char sCpuI486[] = "Intel 80486";
inline constexpr char sCpuPentium[] = "Intel Pentium";
// The trailing question mark belongs to the displayed text.
inline constexpr char sCpuR3000BE[] = "MIPS R3000 (Big Endian)?";
inline constexpr char sCpuMipsMarkI[] = "MIPS Mark I (R2000, R3000)";
inline constexpr char sCpuMipsMarkII[] = "MIPS Mark II (R6000)";
inline constexpr char sCpuMipsMarkIII[] = "MIPS Mark III (R4000)";
inline constexpr char sCpuR10000[] = "MIPS R10000";
inline constexpr char sCpuAlpha[] = "DEC Alpha XP";
inline constexpr char sCpuPowerPC[] = "Power PC";
inline constexpr char sCpu68000[] = "Motorola 68000";
inline constexpr char sCpuPARisc[] = "PA RISC";
// Text for a machine that is not named in the group above.
inline constexpr char sCpuUnknown[] = "Unknown CPU";

// Optional header labels.
inline constexpr char sOptMagic[] = "Magic";
// Optional header labels; the major and minor version fields each get a label of their own.
inline constexpr char sOptMajorLinker[] = "Major linker version";
inline constexpr char sOptMinorLinker[] = "Minor linker version";
inline constexpr char sOptSizeOfCode[] = "Size of Code";
inline constexpr char sOptInitializedData[] = "Size of initialized data";
inline constexpr char sOptUninitializedData[] = "Size of uninitialized data";
inline constexpr char sOptEntryPoint[] = "Address of entry point";
inline constexpr char sOptBaseOfCode[] = "Base of code";
inline constexpr char sOptBaseOfData[] = "Base of data";
inline constexpr char sOptImageBase[] = "Image base";
inline constexpr char sOptSectionAlignment[] = "Section alignment";
inline constexpr char sOptFileAlignment[] = "File alignment";
inline constexpr char sOptMajorOS[] = "Major OS version";
inline constexpr char sOptMinorOS[] = "Minor OS version";
inline constexpr char sOptMajorImage[] = "Major image version";
inline constexpr char sOptMinorImage[] = "Minor image version";
inline constexpr char sOptMajorSubsystem[] = "Major subsystem version";
inline constexpr char sOptMinorSubsystem[] = "Minor subsystem version";
// The label text says reserved and unused, so nothing about the field's value is implied by it.
inline constexpr char sOptWin32Version[] = "Reserved, not used";
inline constexpr char sOptSizeOfImage[] = "Size of image";
inline constexpr char sOptSizeOfHeaders[] = "Size of headers";
inline constexpr char sOptCheckSum[] = "CRC Checksum";
inline constexpr char sOptSubsystem[] = "Subsystem";
inline constexpr char sOptDllCharacteristics[] = "DLL Characteristics";
inline constexpr char sOptStackReserve[] = "Size of stack reserve";
inline constexpr char sOptStackCommit[] = "Size of stack commit";
inline constexpr char sOptHeapReserve[] = "Size of heap reserve";
inline constexpr char sOptHeapCommit[] = "Size of heap commit";
inline constexpr char sOptLoaderFlags[] = "Loader Flags";
inline constexpr char sOptRvaAndSizes[] = "Number of entries in data directory";

// Subsystem names.
inline constexpr char sSubsystemNative[] = "Native, no subsystem required";
// Subsystem names are full phrases that state what the image requires, not short type names.
inline constexpr char sSubsystemWindowsGui[] = "Windows GUI subsystem required";
inline constexpr char sSubsystemWindowsCui[] = "Windows console subsystem required";
inline constexpr char sSubsystemOS2Cui[] = "OS/2 console subsystem required";
inline constexpr char sSubsystemPosixCui[] = "POSIX console subsystem required";

// DLL flags.
inline constexpr char sDllProcessInit[] = "Per-process library initialization";
// DLL flag texts come in initialization and termination pairs, per process and per thread.
inline constexpr char sDllProcessTerm[] = "Per-process library termination";
inline constexpr char sDllThreadInit[] = "Per-thread library initialization";
inline constexpr char sDllThreadTerm[] = "Per-thread library termination";

// Loader flags.
inline constexpr char sLoaderBreakpoint[] = "Invoke a breakpoint before starting process";
// Loader flag texts describe the action each flag asks for.
inline constexpr char sLoaderDebugger[] = "Invoke a debugger after process has been loaded";
// Text for an empty loader flag set rather than the name of a flag.
inline constexpr char sLoaderNoFlags[] = "No flags set";

} // namespace PEStrings
