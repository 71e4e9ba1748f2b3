/*
 * Reads and writes whole files as bytes and parses the case files of the tests. A case file holds
 * headers in square brackets, each followed by lines of the form key = value, with blank lines and
 * # comments between them. Fixtures and corpus files share one parser and differ only in their
 * folder. Errors are thrown as exceptions, so a test can't go on with missing data.
 */
#include "Support/Cases.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

// Removes blanks and carriage returns from both ends, so files with Windows line ends parse alike
// although they are read as binary. Tabs stay.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \r");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \r") - first + 1);
}

std::vector<Case> ParseCases(const ByteVector& file)
{
    std::vector<Case> cases;
    std::istringstream lines(std::string(file.begin(), file.end()));
    for (std::string line; std::getline(lines, line);) {
        line = Trimmed(line);
        if (line.empty() || line.starts_with('#')) continue;
        if (line.starts_with('[')) {
            // "[abc]" has 5 characters, so 3 are taken from position 1.
            cases.emplace_back(line.substr(1, line.size() - 2));
        } else if (const size_t equals = line.find('='); equals != std::string::npos && !cases.empty()) {
            // The line is split at its first equals sign, so a value may contain others. A pair
            // before the first header is an error, as no case could take it.
            cases.back().Set(Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1)));
        } else {
            throw std::runtime_error("Not a line of a case: " + line);
        }
    }
    // A test that loops over no cases would pass without checking anything.
    if (cases.empty()) throw std::runtime_error("A case file without cases");
    return cases;
}

} // namespace

const std::string& Case::Text(const std::string& key) const
{
    // This message names the case and the key, which the exception of at() wouldn't.
    if (!Has(key)) throw std::out_of_range("The case " + m_name + " has no " + key);
    return m_values.at(key);
}

ByteVector ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("Cannot read " + path);
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteBytes(const std::string& path, ByteView bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out errors that the destructor would swallow. A file that couldn't be
    // opened is caught here too.
    if (!file.flush()) throw std::runtime_error("Cannot write " + path);
}

ByteVector ReadFixture(const std::string& name)
{
    return ReadBytes(ZARN_TEST_DATA "/" + name);
}

std::vector<Case> ReadCases(const std::string& name)
{
    return ParseCases(ReadFixture(name));
}

bool HasCorpus()
{
    return !std::string_view(ZARN_CORPUS).empty();
}

std::string CorpusPath(const std::string& name)
{
    // The folder is joined at compile time, so ZARN_CORPUS must be a string literal.
    return ZARN_CORPUS "/" + name;
}

ByteVector ReadCorpusFile(const std::string& name)
{
    return ReadBytes(CorpusPath(name));
}

std::vector<Case> ReadCorpusCases(const std::string& name)
{
    return ParseCases(ReadCorpusFile(name));
}
