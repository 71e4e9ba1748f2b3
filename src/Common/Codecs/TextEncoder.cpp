#include "Common/Codecs/TextEncoder.h"

namespace ZARNBase {

void TextEncoder::SendLines(ByteSpan text)
{
    if (m_lineLength == 0) return Send(text);
    while (!text.empty()) {
        const ByteSpan piece = TakeFront(text, m_lineLength - m_column);
        Send(piece);
        m_column += piece.size();
        if (m_column == m_lineLength) EndLine();
    }
}

void TextEncoder::EndLine(bool always)
{
    if (always || m_column != 0) Send(AsBytes("\n"));
    m_column = 0;
}

} // namespace ZARNBase
