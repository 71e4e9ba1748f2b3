#pragma once

// The files of an eMRTD chip (ICAO Doc 9303-10): EF.CardAccess in the master file, the data groups and
// EF.COM and EF.SOD in the eMRTD application; SELECT and READ BINARY over them. Who may read what is the caller's.

#include "Apdu.h"

#include <map>
#include <optional>

namespace SampleChip {

namespace FileId {
constexpr uint16_t CardAccess = 0x011C;
constexpr uint16_t DG3 = 0x0103;
} // namespace FileId

class FileSystem {
public:
    /// Files by identifier, as the issuer wrote them; they must outlive this.
    explicit FileSystem(const std::map<uint16_t, Bytes>& files) : m_files(files) {}

    /// The master file, selected, with no current EF.
    void Reset();
    /// SELECT (00 A4) by AID, by file identifier under the current DF, or of the master file; P2 0C only.
    void Select(const Command& command);
    /// The file that READ BINARY would read: the current EF, or the one a short EF identifier in P1 names, which
    /// then becomes current. Refusal(NoCurrentFile) or Refusal(FileNotFound) without one.
    uint16_t FileToRead(const Command& command);
    /// READ BINARY (00 B0) of that file, whose access the caller has checked.
    Response Read(const Command& command, uint16_t file) const;

private:
    bool InCurrentDF(uint16_t file) const;

    const std::map<uint16_t, Bytes>& m_files;
    bool m_inApplication = false;
    std::optional<uint16_t> m_current;
};

} // namespace SampleChip
