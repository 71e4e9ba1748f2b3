#pragma once

#include "Support/Hex.h"

#include <map>

/// One "[name]" of a case file, with the "key = value" lines that follow it.
class Case {
public:
    explicit Case(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    bool Has(const std::string& key) const { return m_values.contains(key); }

    // These throw for a key that the case lacks.
    const std::string& Text(const std::string& key) const;
    ByteVector Bytes(const std::string& key) const { return FromHex(Text(key)); }
    uint32_t Number(const std::string& key) const { return static_cast<uint32_t>(std::stoul(Text(key))); }

    void Set(const std::string& key, const std::string& value) { m_values[key] = value; }

private:
    std::string m_name;
    std::map<std::string, std::string> m_values;
};

// Reading throws for a file that is missing, and for a case file without cases: no loop passes by being empty.

ByteVector ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, ByteView bytes);

/// From tests/data.
ByteVector ReadFixture(const std::string& name);
std::vector<Case> ReadCases(const std::string& name);

/// From the folder that the CMake option ZARN_CORPUS names.
bool HasCorpus();
std::string CorpusPath(const std::string& name);
ByteVector ReadCorpusFile(const std::string& name);
std::vector<Case> ReadCorpusCases(const std::string& name);

#define SKIP_WITHOUT_CORPUS()                                                                                          \
    if (!HasCorpus()) GTEST_SKIP() << "ZARN_CORPUS is not set"
