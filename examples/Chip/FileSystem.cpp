/*
 * Keeps what SELECT last chose, a DF and perhaps an EF in it, and serves READ BINARY from the
 * caller's map. FileToRead() turns that choice or a short identifier into a file, and Read() then
 * cuts out the bytes; access is checked between the two, and both need the same command, as both
 * interpret its P1. A refused SELECT leaves the selection as it was.
 */
#include "FileSystem.h"

#include <algorithm>

namespace SampleChip {

namespace {

constexpr uint8_t ApplicationId[] = {0xA0, 0x00, 0x00, 0x02, 0x47, 0x10, 0x01};

} // namespace

void FileSystem::Reset()
{
    m_inApplication = false;
    m_current.reset();
}

// EF.CardAccess is found only under the master file and the rest only in the application: 011C
// inside the application gives true != true, so false.
bool FileSystem::InCurrentDF(uint16_t file) const
{
    return m_files.contains(file) && (file == FileId::CardAccess) != m_inApplication;
}

void FileSystem::Select(const Command& command)
{
    if (command.p2 != 0x0C) throw Refusal(StatusWord::WrongParameters);
    const ByteView data = command.data;
    switch (command.p1) {
    case 0x00: // The master file, by no data or by 3F00.
        if (!data.empty() && !(data.size() == 2 && data[0] == 0x3F && data[1] == 0x00))
            throw Refusal(StatusWord::FileNotFound);
        Reset();
        return;
    case 0x02: { // An EF under the current DF.
        if (data.size() != 2) throw Refusal(StatusWord::WrongData);
        const uint16_t file = static_cast<uint16_t>(data[0] << 8 | data[1]);
        if (!InCurrentDF(file)) throw Refusal(StatusWord::FileNotFound);
        m_current = file;
        return;
    }
    case 0x04: // A DF by name; the chip has one application.
        if (!std::ranges::equal(data, ApplicationId)) throw Refusal(StatusWord::FileNotFound);
        m_inApplication = true;
        m_current.reset();
        return;
    default: throw Refusal(StatusWord::WrongParameters);
    }
}

uint16_t FileSystem::FileToRead(const Command& command)
{
    // With bit 8 of P1 set, bits 1 to 5 are a short EF identifier, the last byte of an ICAO file identifier.
    if (command.p1 & 0x80) {
        if (command.p1 & 0x60) throw Refusal(StatusWord::WrongParameters);
        // P1 9C gives 0100 | 1C = 011C, and P1 83 gives 0103, DG3.
        const uint16_t file = static_cast<uint16_t>(0x0100 | (command.p1 & 0x1F));
        if (!InCurrentDF(file)) throw Refusal(StatusWord::FileNotFound);
        m_current = file;
    }
    if (!m_current) throw Refusal(StatusWord::NoCurrentFile);
    return *m_current;
}

Response FileSystem::Read(const Command& command, uint16_t file) const
{
    if (!command.data.empty() || command.expected == 0 || command.expected > 256)
        throw Refusal(StatusWord::WrongLength);
    // With a short identifier only P2 is the offset; otherwise P1 01 and P2 20 give 0120, byte
    // 288.
    const size_t offset = command.p1 & 0x80 ? command.p2 : static_cast<size_t>((command.p1 & 0x7F) << 8 | command.p2);
    const Bytes& content = m_files.at(file);
    // An offset equal to the size is refused too, so the count below is at least 1.
    if (offset >= content.size()) throw Refusal(StatusWord::OffsetOutsideFile);
    const size_t count = std::min<size_t>(command.expected, content.size() - offset);
    const auto first = content.begin() + static_cast<std::ptrdiff_t>(offset);
    return {Bytes(first, first + static_cast<std::ptrdiff_t>(count)),
            count < command.expected ? StatusWord::EndOfFileReached : StatusWord::Ok};
}

} // namespace SampleChip
