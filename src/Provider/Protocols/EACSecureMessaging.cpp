/*
 * Holds the suite, the two keys and the send sequence counter of a secure-messaging session. Init
 * chooses the suite and copies the keys but leaves the counter alone, so the counter has to be set
 * or reset afterwards. Advance then moves it by one and refuses to go beyond its last value.
 */
#include "Provider/Protocols/EACSecureMessaging.h"

#include "Common/Algorithms/AlgorithmFactory.h"
#include "Common/Algorithms/BlockCipher.h"

#include <algorithm>
#include <array>

namespace {

// ICAO Doc 9303-11, section 9.8: 3DES with the retail MAC, and AES with CMAC.
constexpr std::array<SMSuite, 4> Suites = {{
    {"TDEA/CBC/OneAndZeros", "TDEA", "X919-MAC(DES)", 8, false},
    {"AES-128/CBC/OneAndZeros", "AES-128", "CMAC(AES-128)", 16, true},
    {"AES-192/CBC/OneAndZeros", "AES-192", "CMAC(AES-192)", 16, true},
    {"AES-256/CBC/OneAndZeros", "AES-256", "CMAC(AES-256)", 16, true},
}};

template <class Algorithm>
StatusCode CheckKey(const std::unique_ptr<Algorithm>& algorithm, const HostBlob& key)
{
    if (!algorithm) return Status::CreationFailed;
    const auto lengths = algorithm->KeyLengthSpecification();
    return key.length >= lengths.minimum && key.length <= lengths.maximum ? Status::Ok : Status::WrongParameter;
}

} // namespace

StatusCode EACSecureMessaging::Init(uint32_t suite, const HostBlob* kEnc, const HostBlob* kMac)
{
    // Suites count from 1, as 0 marks an entity without Init: suite 2 is Suites[1], AES-128.
    if (suite == 0 || suite > Suites.size()) return Status::NotSupported;
    if (!HasBytes(kEnc) || !HasBytes(kMac)) return Status::WrongParameter;
    const SMSuite& row = Suites[suite - 1];
    // Both keys are measured before anything is stored, so a refused key leaves the earlier suite
    // and keys in force.
    const StatusCode checked = Guarded(Status::WrongParameter, [&] {
        const StatusCode status = CheckKey(ZARNBase::GetBlockCipher(row.blockCipher), *kEnc);
        return status != Status::Ok ? status : CheckKey(ZARNBase::GetMAC(row.mac), *kMac);
    });
    if (checked != Status::Ok) return checked;
    return Guarded(Status::TransformationFailed, [&] {
        // Both copies exist before a member changes; if making one throws, the old keys still
        // match the old suite.
        ZARNBase::SecureBuffer enc(BytesOf(kEnc));
        ZARNBase::SecureBuffer mac(BytesOf(kMac));
        m_ksEnc.Swap(enc);
        m_ksMac.Swap(mac);
        m_suite = suite;
        return Status::Ok;
    });
}

StatusCode EACSecureMessaging::SetSendSequenceCounter(const HostBlob* ssc)
{
    // The test for 0 must stand before Suite(), which would index with it. The counter is one
    // block: 8 bytes for TDEA, 16 for AES.
    if (!HasBytes(ssc) || m_suite == 0 || ssc->length != Suite().blockSize) return Status::WrongParameter;
    return Guarded(Status::TransformationFailed, [&] {
        m_counter.Set(BytesOf(ssc));
        return Status::Ok;
    });
}

StatusCode EACSecureMessaging::ResetSendSequenceCounter()
{
    if (m_suite == 0) return Status::TransformationFailed;
    return Guarded(Status::TransformationFailed, [&] {
        m_counter = ZARNBase::SecureBuffer(Suite().blockSize);
        return Status::Ok;
    });
}

void EACSecureMessaging::IncrementSendSequenceCounter()
{
    // A full counter stays at all ones, since wrapping to zero would repeat values. An empty
    // counter passes this test too, so the call does nothing before one is set.
    if (std::ranges::all_of(m_counter, [](uint8_t byte) { return byte == 0xFF; })) return;
    // Adds one from the last byte, carrying while a byte wraps: 00 FF becomes 01 00.
    for (size_t index = m_counter.size(); index-- > 0;) {
        if (++m_counter[index] != 0) break;
    }
}

StatusCode EACSecureMessaging::Advance()
{
    if (m_suite == 0) return Status::WrongState;
    // A counter set under a suite of another block size is none of this one's.
    if (m_counter.size() != Suite().blockSize) return Status::NotInitialized;
    // The counter cannot advance past all ones: the value that it would keep has served
    // already, and a response recorded for it would pass for the next one.
    if (std::ranges::all_of(m_counter, [](uint8_t byte) { return byte == 0xFF; })) return Status::EndOfList;
    IncrementSendSequenceCounter();
    return Status::Ok;
}

const SMSuite& EACSecureMessaging::Suite() const
{
    // Needs a suite of 1 to 4, which the methods here check before they call it.
    return Suites[m_suite - 1];
}
