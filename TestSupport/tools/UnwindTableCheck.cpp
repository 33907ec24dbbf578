// Checks that every function of a linked ELF program can be found by the
// unwinder, so that an exception thrown in it reaches its `catch`.
//
// The unwinder does not walk `.eh_frame`: it binary-searches the table in
// `.eh_frame_hdr` for the last entry that starts at or below the address and
// takes that entry's FDE. A linker that puts a zero-length FDE into the table
// at the address where a real function begins (GCC emits one for an empty
// cold part of a function split into hot and cold parts) hides that function:
// a throw from it finds no unwind information and ends in std::terminate,
// whatever `catch` surrounds it.
//
// Usage: talvo_unwind_table_check <program>...
// Exit status: 0 when every FDE with code is found through the table, 1 when
// one is not (each is listed with its function's name), 2 when a file cannot
// be read as a 64-bit little-endian ELF file with both sections.
//
// Plain C++ without Qt: it reads files and prints, nothing else.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One entry of the section table. `offset` and `size` locate its bytes in the file, `address` is
// where they sit in memory; the frame tables refer to each other by address, so both are needed.
// `link` is the index of a related section: for a symbol table, the one with its strings.
struct Section {
    std::string name;
    std::uint32_t type = 0;
    std::uint64_t address = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
    std::uint64_t entrySize = 0;
};

// The code one frame description covers, from `begin` up to but not including `begin + range`. A
// range of 0 covers no address at all.
struct Fde {
    std::uint64_t begin = 0;
    std::uint64_t range = 0;
};

// The bytes of a file, mapped: only the pages read are loaded, and a
// program's frame tables are a small part of it.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    // Empties the source, so that the mapping is released once, by the new owner. Program is
    // returned by value inside an optional and relies on this, since copying is deleted.
    MappedFile(MappedFile&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
    {
    }
    ~MappedFile()
    {
        if (data_)
            munmap(const_cast<unsigned char*>(data_), size_);
    }

    // Maps the whole file read-only. Returns false and leaves the object empty when the file
    // cannot be opened or measured, is empty, or cannot be mapped.
    bool map(const char* path)
    {
        const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        struct stat status {};
        void* mapped = MAP_FAILED;
        if (fstat(descriptor, &status) == 0 && status.st_size > 0)
            mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        // The mapping stays valid without the descriptor, so it is closed on success and failure
        // alike.
        close(descriptor);
        if (mapped == MAP_FAILED)
            return false;
        data_ = static_cast<const unsigned char*>(mapped);
        size_ = static_cast<std::size_t>(status.st_size);
        return true;
    }

    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }
    unsigned char operator[](std::size_t at) const { return data_[at]; }

private:
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

// A cursor over a byte range that refuses to read past its end.
class Reader {
public:
    // The end is cut to the file's size, so a section header that claims more than the file holds
    // cannot move the limit past it. The reader keeps a reference to the mapped file, which must
    // outlive it.
    Reader(const MappedFile& bytes, std::size_t at, std::size_t end)
        : bytes_(bytes), at_(at), end_(std::min(end, bytes.size()))
    {
    }

    // Once a read has failed this stays false, even after seek(). Callers can therefore read
    // several fields in a row and check once at the end.
    bool ok() const { return ok_; }
    std::size_t at() const { return at_; }
    void seek(std::size_t at) { at_ = at; }

    // Assembles a little-endian number: the bytes 34 12 give 0x1234. A read that would cross the
    // end yields 0, marks the reader as failed and moves it to the end.
    std::uint64_t unsignedOf(std::size_t width)
    {
        if (at_ + width > end_) {
            ok_ = false;
            at_ = end_;
            return 0;
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= std::uint64_t(bytes_[at_ + i]) << (8 * i);
        at_ += width;
        return value;
    }

    std::int64_t signedOf(std::size_t width)
    {
        const std::uint64_t value = unsignedOf(width);
        if (width == 8)
            return std::int64_t(value);
        // Extends the sign from the field's top bit. For four bytes holding 0xfffffffc, flipping
        // the top bit gives 0x7ffffffc, and subtracting 0x80000000 leaves -4.
        const std::uint64_t sign = std::uint64_t(1) << (8 * width - 1);
        return std::int64_t((value ^ sign) - sign);
    }

    // A variable-length number: seven bits per byte, lowest first, with the top bit set when
    // another byte follows. The bytes 80 01 give 0 + (1 << 7) = 128.
    std::uint64_t uleb()
    {
        std::uint64_t value = 0;
        for (unsigned shift = 0;; shift += 7) {
            const std::uint64_t byte = unsignedOf(1);
            if (!ok_)
                return 0;
            // Bits beyond the 64th are dropped, since shifting by 64 or more is undefined; the
            // bytes are still consumed so that the next field starts in the right place.
            if (shift < 64)
                value |= (byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return value;
        }
    }

    std::int64_t sleb()
    {
        std::int64_t value = 0;
        unsigned shift = 0;
        std::uint64_t byte = 0;
        do {
            byte = unsignedOf(1);
            if (!ok_)
                return 0;
            if (shift < 64)
                value |= std::int64_t(byte & 0x7f) << shift;
            shift += 7;
        } while (byte & 0x80);
        // Bit 0x40 of the last byte is the sign. The single byte 7f gives 127 with shift 7, and
        // setting all bits from the seventh up turns it into -1.
        if (shift < 64 && (byte & 0x40))
            value |= -(std::int64_t(1) << shift);
        return value;
    }

    // Reads up to a zero byte and steps over it. If the range ends first, the text read so far is
    // returned and the reader is marked as failed.
    std::string text()
    {
        std::string value;
        while (ok_) {
            const auto c = char(unsignedOf(1));
            if (c == '\0')
                break;
            value += c;
        }
        return value;
    }

    // A pointer in one of the DWARF exception-header encodings. `fieldAddress`
    // is where the field sits in memory (for pc-relative values), `dataBase`
    // the base of data-relative ones.
    std::optional<std::uint64_t> pointer(std::uint8_t encoding, std::uint64_t fieldAddress, std::uint64_t dataBase)
    {
        // The encoding for "no value here": nothing is read and the reader stays good, so callers
        // can tell an omitted field from a broken one.
        if (encoding == 0xff)
            return std::nullopt;
        std::int64_t value = 0;
        // The low four bits give the format of the stored value. Format 0 is a native pointer,
        // eight bytes here because readProgram() accepts 64-bit files alone.
        switch (encoding & 0x0f) {
        case 0x00:
            value = std::int64_t(unsignedOf(8));
            break;
        case 0x01:
            value = std::int64_t(uleb());
            break;
        case 0x02:
            value = std::int64_t(unsignedOf(2));
            break;
        case 0x03:
            value = std::int64_t(unsignedOf(4));
            break;
        case 0x04:
            value = std::int64_t(unsignedOf(8));
            break;
        case 0x09:
            value = sleb();
            break;
        case 0x0a:
            value = signedOf(2);
            break;
        case 0x0b:
            value = signedOf(4);
            break;
        case 0x0c:
            value = signedOf(8);
            break;
        default:
            ok_ = false;
            return std::nullopt;
        }
        // The next bits say what the value is relative to. With encoding 0x1b, a field at 0x2000
        // that holds -0x100 means the address 0x1f00. Bases other than these three mark the reader
        // as failed, rather than giving a wrong address.
        switch (encoding & 0x70) {
        case 0x00:
            break;
        case 0x10:
            value += std::int64_t(fieldAddress);
            break;
        case 0x30:
            value += std::int64_t(dataBase);
            break;
        default:
            ok_ = false;
            return std::nullopt;
        }
        return std::uint64_t(value);
    }

private:
    const MappedFile& bytes_;
    std::size_t at_;
    std::size_t end_;
    bool ok_ = true;
};

struct Program {
    MappedFile bytes;
    std::vector<Section> sections;

    // Returns the first section of that name, or null. The pointer leads into `sections` and holds
    // as long as that vector is neither changed nor destroyed.
    const Section* section(const std::string& name) const
    {
        for (const auto& section : sections)
            if (section.name == name)
                return &section;
        return nullptr;
    }
};

// Maps the file, checks its header and reads the section table. On failure it returns nothing and
// puts the reason in `error`, worded to follow the file's name in the message check() prints.
std::optional<Program> readProgram(const char* path, std::string& error)
{
    Program program;
    if (!program.bytes.map(path)) {
        error = "cannot be opened";
        return std::nullopt;
    }
    const auto& bytes = program.bytes;
    // The size is tested first: the bytes compared after it and the 64-byte header read below must
    // exist.
    if (bytes.size() < 64
        || std::memcmp(bytes.data(),
                       "\x7f"
                       "ELF",
                       4)
            != 0
        || bytes[4] != 2 || bytes[5] != 1) {
        error = "is not a 64-bit little-endian ELF file";
        return std::nullopt;
    }
    Reader header(bytes, 0, 64);
    header.seek(0x28);
    const std::uint64_t sectionTable = header.unsignedOf(8);
    header.seek(0x3a);
    const std::uint64_t entrySize = header.unsignedOf(2);
    const std::uint64_t count = header.unsignedOf(2);
    const std::uint64_t namesIndex = header.unsignedOf(2);
    // `namesIndex` is used as an index into the sections further down, so it must be below
    // `count`; this also turns away a file with no sections. Entries may be longer than the 64
    // bytes read here, which is why the loop steps by `entrySize`.
    if (entrySize < 64 || namesIndex >= count || sectionTable + count * entrySize > bytes.size()) {
        error = "has no readable section table";
        return std::nullopt;
    }
    std::vector<std::uint32_t> nameOffsets;
    for (std::uint64_t i = 0; i < count; ++i) {
        Reader entry(bytes, sectionTable + i * entrySize, sectionTable + (i + 1) * entrySize);
        Section section;
        nameOffsets.push_back(std::uint32_t(entry.unsignedOf(4)));
        section.type = std::uint32_t(entry.unsignedOf(4));
        entry.unsignedOf(8); // flags
        section.address = entry.unsignedOf(8);
        section.offset = entry.unsignedOf(8);
        section.size = entry.unsignedOf(8);
        section.link = std::uint32_t(entry.unsignedOf(4));
        entry.unsignedOf(4); // info
        entry.unsignedOf(8); // alignment
        section.entrySize = entry.unsignedOf(8);
        program.sections.push_back(section);
    }
    // Names come in a second pass: they are offsets into a section that is itself described in the
    // table, so the whole table has to be read first.
    const Section names = program.sections[namesIndex];
    for (std::size_t i = 0; i < program.sections.size(); ++i) {
        Reader name(bytes, names.offset + nameOffsets[i], names.offset + names.size);
        program.sections[i].name = name.text();
    }
    return program;
}

// Every FDE of `.eh_frame`, by its offset in the section.
std::optional<std::map<std::uint64_t, Fde>> readFdes(const Program& program, const Section& frames, std::string& error)
{
    std::map<std::uint64_t, Fde> fdes;
    std::map<std::uint64_t, std::uint8_t> cieEncodings; // CIE offset -> pointer encoding of its FDEs
    const std::size_t start = frames.offset;
    const std::size_t end = frames.offset + frames.size;
    Reader reader(program.bytes, start, end);
    // Walks the records one after another. A CIE holds what a group of FDEs shares, here the
    // encoding of their pointers, and must have been seen before the FDEs that refer to it.
    while (reader.ok() && reader.at() + 4 <= end) {
        const std::size_t recordStart = reader.at();
        std::uint64_t length = reader.unsignedOf(4);
        if (length == 0)
            break; // the terminator
        // This value announces that the real length follows in eight bytes. The length counts from
        // after the length field, hence `contentStart` is taken only now.
        if (length == 0xffffffff)
            length = reader.unsignedOf(8);
        const std::size_t contentStart = reader.at();
        const std::size_t recordEnd = contentStart + length;
        if (recordEnd > end) {
            error = ".eh_frame has a record past its end";
            return std::nullopt;
        }
        // Bounded by the record, so a malformed one fails by itself instead of reading into its
        // neighbour.
        Reader record(program.bytes, contentStart, recordEnd);
        const std::uint64_t id = record.unsignedOf(4);
        // An id of 0 marks a CIE; in an FDE the same field is the distance back to its CIE.
        if (id == 0) {
            const std::uint8_t version = std::uint8_t(record.unsignedOf(1));
            const std::string augmentation = record.text();
            record.uleb(); // code alignment
            record.sleb(); // data alignment
            if (version == 1)
                record.unsignedOf(1);
            else
                record.uleb(); // return address register
            std::uint8_t encoding = 0x00;
            if (!augmentation.empty() && augmentation[0] == 'z') {
                record.uleb(); // augmentation length
                // The letters after 'z' say which data follow, in the same order. Data that are
                // not needed must still be read, or the encoding for a later 'R' would be taken
                // from the wrong byte.
                for (std::size_t i = 1; i < augmentation.size() && record.ok(); ++i) {
                    const char c = augmentation[i];
                    if (c == 'R') {
                        encoding = std::uint8_t(record.unsignedOf(1));
                    } else if (c == 'L') {
                        record.unsignedOf(1);
                    } else if (c == 'P') {
                        const auto personality = std::uint8_t(record.unsignedOf(1));
                        // Read only to step over it: the value is dropped, so the bases can be 0.
                        record.pointer(personality & 0x7f, 0, 0);
                    } else if (c != 'S' && c != 'B') {
                        break; // an augmentation this reader does not know: the FDEs' encoding stays absolute
                    }
                }
            }
            cieEncodings[recordStart - start] = encoding;
        } else {
            // The distance counts from the id field itself. An FDE whose id field is at offset
            // 0x1c and holds 0x1c belongs to the CIE at offset 0.
            const std::uint64_t cieOffset = (contentStart - start) - id;
            const auto cie = cieEncodings.find(cieOffset);
            if (cie == cieEncodings.end()) {
                error = ".eh_frame has an FDE whose CIE was not read before it";
                return std::nullopt;
            }
            // Taken before the pointer is read, since a pc-relative value counts from the start of
            // its own field.
            const std::uint64_t fieldAddress = frames.address + (record.at() - start);
            const auto begin = record.pointer(cie->second, fieldAddress, 0);
            // The range is a length, not an address: it has the same format as the start but no
            // base to add, so only the low four bits are kept.
            const auto range = record.pointer(cie->second & 0x0f, 0, 0);
            if (!record.ok() || !begin || !range) {
                error = ".eh_frame has an unreadable FDE";
                return std::nullopt;
            }
            // Keyed by where the record starts, length field included, because that is the place
            // the search table's addresses point to.
            fdes[recordStart - start] = Fde{*begin, *range};
        }
        // Goes by the record's length, not by how much of it was read: records end in instructions
        // and padding that are not looked at here.
        reader.seek(recordEnd);
    }
    return fdes;
}

// One pair of the search table. Both values are addresses in memory, not offsets in the file.
struct TableEntry {
    std::uint64_t begin = 0;
    std::uint64_t fdeAddress = 0;
};

// Reads the table in the order it is stored, without sorting it, so that check() can judge the
// order itself. Returns nothing and sets `error` when the table is absent, has another version or
// is cut short.
std::optional<std::vector<TableEntry>> readSearchTable(const Program& program, const Section& header,
                                                       std::string& error)
{
    Reader reader(program.bytes, header.offset, header.offset + header.size);
    // The memory address of the next field. It has to be asked for anew before each pointer, as
    // the reader moves on.
    const auto fieldAddress = [&] { return header.address + (reader.at() - header.offset); };
    const auto version = reader.unsignedOf(1);
    const auto framePointerEncoding = std::uint8_t(reader.unsignedOf(1));
    const auto countEncoding = std::uint8_t(reader.unsignedOf(1));
    const auto tableEncoding = std::uint8_t(reader.unsignedOf(1));
    if (version != 1) {
        error = ".eh_frame_hdr has an unknown version";
        return std::nullopt;
    }
    // The value is not used, but its length depends on the encoding and the count comes right
    // after it.
    reader.pointer(framePointerEncoding, fieldAddress(), header.address);
    const auto count = reader.pointer(countEncoding, fieldAddress(), header.address);
    if (!count || tableEncoding == 0xff) {
        error = ".eh_frame_hdr has no search table";
        return std::nullopt;
    }
    std::vector<TableEntry> table;
    // Checking the reader on each turn ends the loop at the section's end, even if the stored
    // count is far too large.
    for (std::uint64_t i = 0; i < *count && reader.ok(); ++i) {
        const auto begin = reader.pointer(tableEncoding, fieldAddress(), header.address);
        const auto fde = reader.pointer(tableEncoding, fieldAddress(), header.address);
        if (begin && fde)
            table.push_back({*begin, *fde});
    }
    if (!reader.ok()) {
        error = ".eh_frame_hdr's search table runs past its end";
        return std::nullopt;
    }
    return table;
}

struct FunctionName {
    std::string name;
    std::uint64_t size = 0;
};

// The names of the functions that start at each address, for the report.
std::multimap<std::uint64_t, FunctionName> functionNames(const Program& program)
{
    std::multimap<std::uint64_t, FunctionName> names;
    for (const auto& symbols : program.sections) {
        if (symbols.type != 2 || symbols.entrySize < 24 || symbols.link >= program.sections.size())
            continue; // only SHT_SYMTAB
        const Section& strings = program.sections[symbols.link];
        // A partial symbol at the end is left out. The stride is at least 24 because of the test
        // above, so the loop moves forward.
        for (std::uint64_t at = 0; at + symbols.entrySize <= symbols.size; at += symbols.entrySize) {
            Reader symbol(program.bytes, symbols.offset + at, symbols.offset + at + symbols.entrySize);
            const auto name = symbol.unsignedOf(4);
            const auto info = symbol.unsignedOf(1);
            symbol.unsignedOf(1);
            symbol.unsignedOf(2);
            const auto value = symbol.unsignedOf(8);
            const auto size = symbol.unsignedOf(8);
            if ((info & 0x0f) != 2) // STT_FUNC
                continue;
            Reader text(program.bytes, strings.offset + name, strings.offset + strings.size);
            names.emplace(value, FunctionName{text.text(), size});
        }
    }
    return names;
}

// Looks up the start of each FDE with code the way the unwinder would and verifies that the entry
// found covers it. Returns the exit status for this one file; problems go to stderr, the summary
// of a good file to stdout.
int check(const char* path)
{
    std::string error;
    const auto program = readProgram(path, error);
    const Section* header = program ? program->section(".eh_frame_hdr") : nullptr;
    const Section* frames = program ? program->section(".eh_frame") : nullptr;
    if (program && (!header || !frames))
        error = "has no .eh_frame_hdr or no .eh_frame";
    std::optional<std::map<std::uint64_t, Fde>> fdes;
    std::optional<std::vector<TableEntry>> table;
    // Each step runs only if the one before it succeeded, so `error` still holds the first reason
    // when the missing table is reported below.
    if (header && frames) {
        fdes = readFdes(*program, *frames, error);
        if (fdes)
            table = readSearchTable(*program, *header, error);
    }
    if (!table) {
        std::fprintf(stderr, "%s: %s\n", path, error.c_str());
        return 2;
    }
    // A binary search in an unsorted table can end anywhere, so looking up single functions would
    // prove nothing.
    if (!std::is_sorted(table->begin(), table->end(),
                        [](const TableEntry& a, const TableEntry& b) { return a.begin < b.begin; })) {
        std::fprintf(stderr, "%s: .eh_frame_hdr's search table is not sorted\n", path);
        return 1;
    }

    std::multimap<std::uint64_t, FunctionName> names;
    int unreachable = 0;
    std::size_t withCode = 0;
    for (const auto& [offset, fde] : *fdes) {
        if (fde.range == 0)
            continue; // no code: nothing can throw from it
        ++withCode;
        // What the unwinder does: the last entry that starts at or below the address.
        auto entry = std::upper_bound(table->begin(), table->end(), fde.begin,
                                      [](std::uint64_t pc, const TableEntry& e) { return pc < e.begin; });
        std::optional<Fde> found;
        // upper_bound() gives the first entry past the address, so the wanted one is just before
        // it. With entries at 0x1000, 0x1000 and 0x1040, a search for 0x1000 stops at 0x1040 and
        // steps back to the second 0x1000. At the table's start there is no entry to step back to,
        // and `found` stays empty.
        if (entry != table->begin()) {
            --entry;
            // Turns the FDE's address into its offset in the section, the key readFdes() uses. An
            // address where no FDE starts finds nothing and counts as unreachable.
            const auto hit = fdes->find(entry->fdeAddress - frames->address);
            if (hit != fdes->end())
                found = hit->second;
        }
        // The address must lie inside the range found. An empty FDE at the same start fails here:
        // the difference is 0, and 0 < 0 is false.
        if (found && found->begin <= fde.begin && fde.begin - found->begin < found->range)
            continue;
        // Reading the symbols is left until there is something to report; a program without errors
        // does not need them.
        if (names.empty())
            names = functionNames(*program);
        // Several functions may start there (the empty one among them): the one of this size.
        std::string name = "?";
        const auto named = names.equal_range(fde.begin);
        // The first name serves as a fallback, and one whose size equals the FDE's range replaces
        // it.
        for (auto it = named.first; it != named.second; ++it)
            if (name == "?" || it->second.size == fde.range)
                name = it->second.name;
        std::fprintf(
            stderr, "%s: the function at 0x%llx (%s, %llu bytes) cannot be unwound: the search table leads to ", path,
            static_cast<unsigned long long>(fde.begin), name.c_str(), static_cast<unsigned long long>(fde.range));
        if (found)
            std::fprintf(stderr, "the FDE of [0x%llx, +%llu)\n", static_cast<unsigned long long>(found->begin),
                         static_cast<unsigned long long>(found->range));
        else
            std::fprintf(stderr, "no FDE\n");
        ++unreachable;
    }
    if (unreachable > 0) {
        std::fprintf(stderr, "%s: %d of %zu functions cannot be unwound\n", path, unreachable, withCode);
        return 1;
    }
    std::printf("%s: all %zu functions with unwind information are found through the search table\n", path, withCode);
    return 0;
}

} // namespace

// Checks every program given, even after one has failed, and returns the worst status: an
// unreadable file (2) outranks an unreachable function (1).
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program>...\n", argv[0]);
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i)
        status = std::max(status, check(argv[i]));
    return status;
}
