// Wires the entities into the top-level interface. Unlike the rest of this layer, it may include from any other.

#include "Provider/EntityFactory.h"

#include "Documents/CVC/CVCertificate.h"
#include "Documents/CVC/CVCertificateAuthority.h"
#include "Documents/CVC/CVCertificateProperties.h"
#include "Documents/CVC/CVCertificateRequest.h"
#include "Documents/CVC/CVCertificateStore.h"
#include "Documents/CVC/CVCertificatesList.h"
#include "Documents/LDS/LDSSecurityObject.h"
#include "Documents/LDS/SIDataGroup.h"
#include "Documents/LDS/SOD.h"
#include "Documents/X509/CPCRL.h"
#include "Documents/X509/CPCRLProperties.h"
#include "Documents/X509/CPCertificate.h"
#include "Documents/X509/CPCertificateAuthority.h"
#include "Documents/X509/CPCertificateNames.h"
#include "Documents/X509/CPCertificateProperties.h"
#include "Documents/X509/CPCertificateRequest.h"
#include "Documents/X509/CPCertificateStore.h"
#include "Documents/X509/CPCertificatesList.h"
#include "KeyStorage/Performer.h"
#include "KeyStorage/PrivateKey.h"
#include "KeyStorage/RemovableDisk.h"
#include "Provider/Entity.h"
#include "Provider/Protocols/BAC.h"
#include "Provider/Protocols/BACSecureMessaging.h"
#include "Provider/Protocols/CAKeysGenerator.h"
#include "Provider/Protocols/ChipAuthentication.h"
#include "Provider/Protocols/EACEphemeralKeys.h"
#include "Provider/Protocols/EACEphemeralParameters.h"
#include "Provider/Protocols/EACSecureMessaging.h"
#include "Provider/Protocols/PACE.h"
#include "Provider/Protocols/PACEKeysGenerator.h"
#include "Provider/Protocols/TerminalAuthentication.h"

#include <algorithm>

namespace {

// Pairs an entity code with the function that creates that entity. A row holds only constants, so
// the compiler can build the whole table and loading the library runs no initialiser for it.
struct FactoryRow {
    EntityTypeCode code;
    // One pointer type fits every row because the class is fixed inside the instantiation and the
    // result leaves as the common base interface.
    StatusCode (*make)(IZARNEntity*& out);
};

// Nothing ties Class to the code at compile time: a new row must name the same entity on both
// sides, or hosts get an object of another type.
template <class Class>
constexpr FactoryRow Row(EntityTypeCode code)
{
    // Takes the address of the instantiation without calling it, so no entity exists until
    // MakeEntity runs the row.
    return {code, HandOutEntity<Class, IZARNEntity>};
}

// In the order of the codes.
constexpr std::initializer_list<FactoryRow> Factories = {
    Row<CPPrivateKey>(EntityType::CPPrivateKey),
    Row<CPCertificateAuthority>(EntityType::CPCertificateAuthority),
    Row<CPCertificateProperties>(EntityType::CPCertificateProperties),
    Row<CPCertificateRequest>(EntityType::CPCertificateRequest),
    Row<CPCertificate>(EntityType::CPCertificate),
    Row<CPCertificateNames>(EntityType::CPCertificateNames),
    Row<CPCRLProperties>(EntityType::CPCRLProperties),
    Row<CPCRL>(EntityType::CPCRL),
    Row<CPCertificateStore>(EntityType::CPCertificateStore),
    Row<CPCertificatesList>(EntityType::CPCertificatesList),
    Row<CVCertificateAuthority>(EntityType::CVCertificateAuthority),
    Row<CVCertificateProperties>(EntityType::CVCertificateProperties),
    Row<CVCertificateRequest>(EntityType::CVCertificateRequest),
    Row<CVCertificate>(EntityType::CVCertificate),
    Row<CVCertificateSignedRequest>(EntityType::CVCertificateSignedRequest),
    Row<CVCertificateStore>(EntityType::CVCertificateStore),
    Row<CVCertificatesList>(EntityType::CVCertificatesList),
    Row<LDSSecurityObject>(EntityType::LDSSecurityObject),
    Row<SOD>(EntityType::SOD),
    Row<SIDataGroup>(EntityType::SIDataGroup),
    Row<BAC>(EntityType::BAC),
    Row<EACEphemeralKeys>(EntityType::EACEphemeralKeys),
    Row<EACEphemeralParameters>(EntityType::EACEphemeralParameters),
    Row<CAKeysGenerator>(EntityType::CAKeysGenerator),
    Row<ChipAuthentication>(EntityType::ChipAuthentication),
    Row<TerminalAuthentication>(EntityType::TerminalAuthentication),
    Row<BACSecureMessaging>(EntityType::BACSecureMessaging),
    Row<EACSecureMessaging>(EntityType::EACSecureMessaging),
    Row<PACEKeysGenerator>(EntityType::PACEKeysGenerator),
    Row<PACE>(EntityType::PACE),
};

} // namespace

// Looks the code up in the table and passes on the status of the row's function. For an unknown
// code no function is called and `out` is left as it was.
StatusCode MakeEntity(EntityTypeCode code, IZARNEntity*& out) noexcept
{
    // The projection compares only the codes, and the iterators of an initializer_list are plain
    // pointers. The search is linear, so it does not rely on the order of the rows; of two rows
    // with one code, the first would win.
    const auto* row = std::ranges::find(Factories, code, &FactoryRow::code);
    // The end test has to come first, because the end pointer refers to no row.
    return row == std::end(Factories) ? Status::WrongParameter : row->make(out);
}

// Stands apart from the table because a performer is made with a drive, for which FactoryRow::make
// has no parameter.
StatusCode MakePerformer(const char* drive, ICPPerformer*& out) noexcept
{
    return HandOutEntity<CPPerformer>(out, drive);
}

// The caller provides `out` with room for three characters.
bool FindRemovableDrive(uint32_t index, char* out)
{
    return CPRemovableDisk::GetRemovableDrive(index, out);
}
