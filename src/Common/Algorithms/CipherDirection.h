#pragma once

namespace ZARNBase {

enum class CipherDirection { Encrypt, Decrypt };

} // namespace ZARNBase
