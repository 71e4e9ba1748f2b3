/*
 * Brings a name as OpenSSL reads it and a name as we read it into one comparable form, a multimap
 * from dotted OIDs to UTF-8 texts. Two more functions turn our names from and into DER.
 */
#include "Certificates/X509/NameOracle.h"

#include "Common/ASN1/BERDecoder.h"
#include "Common/ASN1/DEREncoder.h"

#include <algorithm>

using namespace ZARNBase;

NameAttributes OpenSSLAttributes(const X509_NAME* name)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
        const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
        char dotted[128];
        // The final 1 asks for the dotted number even where OpenSSL knows a name.
        OBJ_obj2txt(dotted, sizeof dotted, X509_NAME_ENTRY_get_object(entry), 1);
        unsigned char* utf8 = nullptr;
        const int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(entry));
        // A failed conversion gives a negative length, which must not reach the string's size.
        OpenSSL::Check(length >= 0);
        std::string text(reinterpret_cast<const char*>(utf8), static_cast<size_t>(length));
        OPENSSL_free(utf8);
        const std::pair<std::string, std::string> pair{dotted, text};
        if (!text.empty() && std::ranges::find(entries, pair) == entries.end()) entries.push_back(pair);
    }
    NameAttributes attributes;
    // Inserting puts an equal key after those present, which keeps the order of one OID's values.
    for (auto& entry : entries) attributes.insert(std::move(entry));
    return attributes;
}

NameAttributes AttributesOf(const X509DN& name)
{
    NameAttributes attributes;
    for (const auto& [oid, value] : name.GetAttributes())
        attributes.emplace_hint(attributes.end(), oid.AsString(), value);
    return attributes;
}

X509DN DecodedName(ByteView der)
{
    X509DN name;
    BERDecoder(der).Decode(name).ExpectEnd();
    return name;
}

ByteVector EncodedName(const X509DN& name)
{
    return ToVector(DEREncoder().Encode(name).TakeContents());
}
