#include "Provider/Entity.h"

#include "Provider/EntityFactory.h"

StatusCode CloneEntity(IZARNSerializableEntity& entity, IZARNSerializableEntity** out)
{
    if (!out) return Status::WrongParameter;

    OwnedBlob encoding;
    if (const StatusCode status = entity.Encode(&encoding)) return status;

    IZARNEntity* created = nullptr;
    if (const StatusCode status = MakeEntity(entity.GetType(), created)) return status;
    EntityPointer<IZARNSerializableEntity> copy(static_cast<IZARNSerializableEntity*>(created));

    if (const StatusCode status = copy->Decode(&encoding)) return status;
    *out = copy.release();
    return Status::Ok;
}
