#pragma once

#include "Common/ASN1/OID.h"
#include "Common/Runtime/SecureBuffer.h"

#include <memory>
#include <string_view>

// The SecurityInfo elements by which a chip announces its access protocols (BSI TR-03110-3, A.1.1), as found in
// EF.CardAccess, EF.CardSecurity and data group 14.

namespace ZARNBase {

class BERDecoder;
class DataHolder;

/// SEQUENCE { protocol OBJECT IDENTIFIER, ... }. A new info has an empty protocol and empty byte strings.
class TRSecurityInfo {
public:
    virtual ~TRSecurityInfo() = default;

    virtual std::unique_ptr<TRSecurityInfo> Clone() const = 0;
    /// Adds the fields under the keys of this kind of info ("PACE.Protocol" and so on), each once, except byte
    /// strings that are empty. Numbers are unsigned decimal, bytes upper-case hexadecimal, OIDs dotted.
    virtual void ContentsTo(DataHolder& holder) const = 0;
    /// Reads one SecurityInfo; its tag is not looked at, nor are bytes after it.
    /// \throws What the BER decoder throws, also for an element more than this kind of info has.
    void Decode(ByteSpan der);
    SecureBuffer Encode() const;

    OID protocol;

protected:
    TRSecurityInfo() = default;
    TRSecurityInfo(const TRSecurityInfo&) = default;
    TRSecurityInfo& operator=(const TRSecurityInfo&) = default;

private:
    /// The fields after the protocol.
    virtual void DecodeFields(BERDecoder& decoder) = 0;
    virtual void EncodeFields(DEREncoder& encoder) const = 0;
};

/// TerminalAuthenticationInfo, with the FileID of TR-03110 version 2.0 (A.1.1.3).
class TerminalAuthenticationInfo final : public TRSecurityInfo {
public:
    std::unique_ptr<TRSecurityInfo> Clone() const override;
    void ContentsTo(DataHolder& holder) const override;

    uint32_t version = 0;
    SecureBuffer fileID;      ///< Empty without a FileID.
    SecureBuffer shortFileID; ///< Empty without a FileID, or one that has none.

private:
    void DecodeFields(BERDecoder& decoder) override;
    void EncodeFields(DEREncoder& encoder) const override;
};

class ChipAuthenticationInfo final : public TRSecurityInfo {
public:
    std::unique_ptr<TRSecurityInfo> Clone() const override;
    void ContentsTo(DataHolder& holder) const override;

    uint32_t version = 0;
    uint32_t keyID = 0; ///< 0 without one.

private:
    void DecodeFields(BERDecoder& decoder) override;
    void EncodeFields(DEREncoder& encoder) const override;
};

/// ChipAuthenticationPublicKeyInfo.
class ChipAuthPublicKeyInfo final : public TRSecurityInfo {
public:
    std::unique_ptr<TRSecurityInfo> Clone() const override;
    void ContentsTo(DataHolder& holder) const override;

    SecureBuffer publicKey; ///< The whole SubjectPublicKeyInfo, as it was read.
    uint32_t keyID = 0;     ///< 0 without one.

private:
    void DecodeFields(BERDecoder& decoder) override;
    void EncodeFields(DEREncoder& encoder) const override;
};

class PACEInfo final : public TRSecurityInfo {
public:
    static constexpr int32_t NoParameterID = -1;

    std::unique_ptr<TRSecurityInfo> Clone() const override;
    void ContentsTo(DataHolder& holder) const override;

    /// The name of the standardised domain (ICAO Doc 9303-11, 9.5.1); empty for none and for one outside the table.
    std::string_view ParametersName() const;

    uint32_t version = 0;
    int32_t parameterID = NoParameterID;

private:
    void DecodeFields(BERDecoder& decoder) override;
    void EncodeFields(DEREncoder& encoder) const override;
};

/// A new empty info of the kind whose protocols begin with the arcs of the protocol's, or null for another protocol:
/// id-PK 0.4.0.127.0.7.2.2.1, id-TA .2, id-CA .3, id-PACE .4.
std::unique_ptr<TRSecurityInfo> MakeTRSecurityInfo(const OID& protocol);

} // namespace ZARNBase
