#include "Provider/CodeTables.h"

#include "Provider/Windows1251.h"

#include <ZARN/Status.h>

namespace {

constexpr TextRow StatusRows[] = {
    {Status::Ok, u8"Виконано успішно"_cp1251},
    {Status::UnknownError, u8"Невідома помилка"_cp1251},
    {Status::TransformationFailed, u8"Виникла помилка при виконанні криптоперетворень"_cp1251},
    {Status::NotInitialized, u8"Бібліотека не ініціалізована"_cp1251},
    {Status::WrongState, u8"Невірний стан об'єкту"_cp1251},
    {Status::WrongParameter, u8"Невірний параметр"_cp1251},
    {Status::NoInterface, u8"Інтерфейс об'єкту відсутній"_cp1251},
    {Status::NotSupported, u8"Операція не підтримується (не реалізована)"_cp1251},
    {Status::EndOfList, u8"Перелік закінчено (індекс поза межами діапазону)"_cp1251},
    {Status::FieldMissing, u8"Поле даних відсутнє"_cp1251},
    {Status::FieldTooLong, u8"Поле даних занадто довге"_cp1251},
    {Status::NotFound, u8"Елемент не знайдено"_cp1251},
    {Status::WrongFormat, u8"Невірний формат даних (дані пошкоджено)"_cp1251},
    {Status::WrongPassword, u8"Невірний пароль"_cp1251},
    {Status::WrongSignature, u8"Невірний підпис"_cp1251},
    {Status::KeyMismatch, u8"Особистий та відкритий ключі не відповідають один одному"_cp1251},
    {Status::AuthenticationFailed, u8"Виникла помилка при автентифікації"_cp1251},
    {Status::OutOfMemory, u8"Виникла помилка при виділені пам'яті"_cp1251},
    {Status::CreationFailed, u8"Виникла помилка при створенні об'єкту"_cp1251},
    {Status::LoadingFailed, u8"Виникла помилка при завантажені бібліотеки"_cp1251},
    {Status::OpenFailed, u8"Виникла помилка при відкритті файлу чи блоку даних"_cp1251},
    {Status::FileCreationFailed, u8"Виникла помилка при створенні файлу чи блоку даних"_cp1251},
    {Status::EnumerationFailed, u8"Виникла помилка при переліченні файлів чи блоків даних"_cp1251},
    {Status::ReadFailed, u8"Виникла помилка при зчитуванні з файлу чи сховища даних"_cp1251},
    {Status::WriteFailed, u8"Виникла помилка при записі у файл чи сховище даних"_cp1251},
    {Status::DeletionFailed, u8"Виникла помилка при видаленні файлу чи блоку даних"_cp1251},
    {Status::ConnectionFailed, u8"Виникла помилка при встановленні мережевого з'єднання (підключення)"_cp1251},
    {Status::TransferFailed, u8"Виникла помилка при передачі даних через мережу"_cp1251},
};

constexpr KeyParametersRow KeyParametersRows[] = {
    {KeyParametersId::RSA1024, "RSA", "", 1024},
    {KeyParametersId::RSA1536, "RSA", "", 1536},
    {KeyParametersId::RSA2048, "RSA", "", 2048},
    {KeyParametersId::RSA3072, "RSA", "", 3072},
    {KeyParametersId::RSA4096, "RSA", "", 4096},
    {KeyParametersId::Brainpool192, "ECDSA/ECDH", "Brainpool192r1", 192},
    {KeyParametersId::Brainpool224, "ECDSA/ECDH", "Brainpool224r1", 224},
    {KeyParametersId::Brainpool256, "ECDSA/ECDH", "Brainpool256r1", 256},
    {KeyParametersId::Brainpool384, "ECDSA/ECDH", "Brainpool384r1", 384},
    {KeyParametersId::Brainpool512, "ECDSA/ECDH", "Brainpool512r1", 512},
    {KeyParametersId::Brainpool521, "ECDSA/ECDH", "Brainpool521r1", 521},
    {KeyParametersId::MODP1024, "DSA/DH", "MODP/IETF/1024", 1024},
    {KeyParametersId::MODP1536, "DSA/DH", "MODP/IETF/1536", 1536},
    {KeyParametersId::MODP2048, "DSA/DH", "MODP/IETF/2048", 2048},
    {KeyParametersId::MODP3072, "DSA/DH", "MODP/IETF/3072", 3072},
    {KeyParametersId::MODP4096, "DSA/DH", "MODP/IETF/4096", 4096},
};

constexpr HashAlgorithmRow HashAlgorithmRows[] = {
    {HashAlgorithmId::SHA1, "SHA-1", 160},     {HashAlgorithmId::SHA224, "SHA-224", 224},
    {HashAlgorithmId::SHA256, "SHA-256", 256}, {HashAlgorithmId::SHA384, "SHA-384", 384},
    {HashAlgorithmId::SHA512, "SHA-512", 512},
};

constexpr TextRow KeyUsageRows[] = {
    {0, u8"Без обмежень"_cp1251},
    {KeyUsageBit::DigitalSignature, u8"Підпис даних (ЕЦП)"_cp1251},
    {KeyUsageBit::NonRepudiation, u8"Неспростовність"_cp1251},
    {KeyUsageBit::KeyEncipherment, u8"Шифрування ключів"_cp1251},
    {KeyUsageBit::DataEncipherment, u8"Шифрування даних"_cp1251},
    {KeyUsageBit::KeyAgreement, u8"Розподіл ключів"_cp1251},
    {KeyUsageBit::CertificateSigning, u8"Підпис сертифікатів"_cp1251},
    {KeyUsageBit::CRLSigning, u8"Підпис СВС"_cp1251},
    {KeyUsageBit::EncipherOnly, u8"Тільки зашифрування"_cp1251},
    {KeyUsageBit::DecipherOnly, u8"Тільки розшифрування"_cp1251},
};

constexpr TextRow RevocationReasonRows[] = {
    {RevocationReasonId::Unspecified, u8"Не визначена"_cp1251},
    {RevocationReasonId::KeyCompromise, u8"Компрометація ос. ключа"_cp1251},
    {RevocationReasonId::CACompromise, u8"Компром. ос. ключа видавця (ЦСК)"_cp1251},
    {RevocationReasonId::AffiliationChanged, u8"Зміна даних про власника"_cp1251},
    {RevocationReasonId::Superseded, u8"Завершення строку чинності"_cp1251},
    {RevocationReasonId::CessationOfOperation, u8"Формування нового"_cp1251},
    {RevocationReasonId::CertificateHold, u8"Блокування"_cp1251},
    {RevocationReasonId::RemoveFromCRL, u8"Зняття блокування"_cp1251},
};

constexpr TextRow CertificateTypeRows[] = {
    {CertificateTypeId::Issuer, u8"Видавець (ЦСК)"_cp1251},
    {CertificateTypeId::EndOwner, u8"Кінцевий власник"_cp1251},
};

constexpr TextRow CVCRoleRows[] = {
    {CVCRoleId::CVCA, u8"CVCA"_cp1251},
    {CVCRoleId::DomesticDV, u8"DV (вітчизняний)"_cp1251},
    {CVCRoleId::ForeignDV, u8"Іноземний DV"_cp1251},
    {CVCRoleId::InspectionSystem, u8"EAC-сервер (iнспекційна система)"_cp1251},
};

constexpr TextRow AccessRightRows[] = {
    {AccessRightBit::Fingerprints, u8"Відбитки пальців"_cp1251},
    {AccessRightBit::Iris, u8"Райдужна оболонка ока"_cp1251},
};

constexpr KeyDataKindRow KeyDataKindRows[] = {
    {KeyDataKindId::Current, u8"Поточні ключові дані"_cp1251, ""},
    {KeyDataKindId::Next, u8"Наступні ключові дані"_cp1251, "-Next"},
};

} // namespace

namespace CodeTables {

constinit const std::span<const TextRow> Statuses = StatusRows;
constinit const std::span<const KeyParametersRow> KeyParameters = KeyParametersRows;
constinit const std::span<const HashAlgorithmRow> HashAlgorithms = HashAlgorithmRows;
constinit const std::span<const TextRow> KeyUsages = KeyUsageRows;
constinit const std::span<const TextRow> RevocationReasons = RevocationReasonRows;
constinit const std::span<const TextRow> CertificateTypes = CertificateTypeRows;
constinit const std::span<const TextRow> CVCRoles = CVCRoleRows;
constinit const std::span<const TextRow> AccessRights = AccessRightRows;
constinit const std::span<const KeyDataKindRow> KeyDataKinds = KeyDataKindRows;

} // namespace CodeTables

bool IsHashAlgorithmId(int32_t id)
{
    return FindRow(CodeTables::HashAlgorithms, id) != nullptr;
}

std::string_view HashAlgorithmName(int32_t id)
{
    const HashAlgorithmRow* row = FindRow(CodeTables::HashAlgorithms, id);
    return row ? row->name : "";
}

std::optional<int32_t> HashAlgorithmIdByName(std::string_view name)
{
    const auto* row = std::ranges::find(HashAlgorithmRows, name, &HashAlgorithmRow::name);
    if (row == std::end(HashAlgorithmRows)) return std::nullopt;
    return row->id;
}
