#pragma once

#include "Common/Pipes/Processor.h"

namespace ZARNBase {

/// A processor whose output is text, cut into lines of one length.
class TextEncoder : public Processor {
protected:
    /// \param lineLength  0 for one unbroken line.
    explicit TextEncoder(size_t lineLength) : m_lineLength(lineLength) {}

    /// Sends a line feed after each line that fills up.
    void SendLines(ByteSpan text);
    /// Sends a line feed if the last line is partly filled, or if `always` is set.
    void EndLine(bool always = false);

private:
    size_t m_lineLength;
    size_t m_column = 0;
};

} // namespace ZARNBase
