#include "Provider/Protocols/SMResponse.h"

#include "Platform/Memory.h"

using namespace ZARNBase;

namespace {

// A response carries at most 65,536 bytes of data (ISO/IEC 7816-4, extended Le), so its cryptogram no more either.
constexpr size_t MaxCryptogram = 65536;

/// Reads the host's body, which has no length of its own, a range at a time.
class BodyCursor {
public:
    explicit BodyCursor(const uint8_t* body) : m_body(body) {}

    ByteSpan Take(size_t count)
    {
        if (!Platform::IsReadable(m_body + m_offset, count)) {
            throw SecureMessaging::SMError("response not readable");
        }
        const ByteSpan taken(m_body + m_offset, count);
        m_offset += count;
        return taken;
    }

    uint8_t Peek()
    {
        const uint8_t byte = Take(1)[0];
        --m_offset;
        return byte;
    }

    uint8_t TakeByte() { return Take(1)[0]; }

    /// The bytes read so far.
    ByteSpan Read() const { return {m_body, m_offset}; }

    /// BER (one byte, or 0x81 to 0x84 and that many bytes), or 0x00 HH LL.
    size_t TakeLength()
    {
        const uint8_t first = TakeByte();
        if (first == 0x00) return TakeBigEndian(2);
        if (first < 0x80) return first;
        if (first == 0x80 || first > 0x84) throw SecureMessaging::SMError("wrong length");
        return TakeBigEndian(first - 0x80);
    }

    /// One byte, or 0x00 HH LL.
    size_t TakeShortLength()
    {
        const uint8_t first = TakeByte();
        return first == 0x00 ? TakeBigEndian(2) : first;
    }

private:
    size_t TakeBigEndian(size_t count)
    {
        uint64_t value = 0;
        for (const uint8_t byte : Take(count)) value = (value << 8) | byte;
        if (value > MaxCryptogram + 1) throw SecureMessaging::SMError("cryptogram too long");
        return static_cast<size_t>(value);
    }

    const uint8_t* m_body;
    size_t m_offset = 0;
};

} // namespace

void SMResponse::Unprotect(const APDUResponse& response)
{
    BodyCursor body(response.body);

    ByteSpan cryptogram;
    bool hasCryptogram = false;
    const uint8_t first = body.Peek();
    if (first == 0x87 || first == 0x85) {
        body.TakeByte();
        const size_t length = body.TakeLength();
        // DO 87 starts with the padding indicator; DO 85 (ISO/IEC 7816-4, odd INS) has none.
        const size_t indicator = first == 0x87 ? 1 : 0;
        if (length <= indicator || length - indicator > MaxCryptogram) throw SMError("wrong cryptogram length");
        body.Take(indicator);
        cryptogram = body.Take(length - indicator);
        hasCryptogram = true;
    }

    if (body.Peek() == 0x99) {
        BodyCursor object(response.body + body.Read().size());
        object.TakeByte();
        if (object.TakeShortLength() == 2) {
            const ByteSpan value = object.Take(2);
            m_statusWord = static_cast<uint16_t>((value[0] << 8) | value[1]);
            body.Take(object.Read().size());
        }
    }

    const size_t macOffset = body.Read().size();
    if (body.TakeByte() != 0x8E) throw SMError("wrong MAC tag");
    if (body.TakeShortLength() != SMMACLength) throw SMError("wrong MAC length");
    const ByteSpan mac = body.Take(SMMACLength);

    if (!BuffersEqual(Authenticate(body.Read().first(macOffset)), mac)) throw SMError("data corrupted");
    if (hasCryptogram) m_data = Decrypt(cryptogram);
}
