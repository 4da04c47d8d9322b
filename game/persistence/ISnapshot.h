#pragma once
// The snapshot contract: an owner hands its persistent state out as a plain value record and takes
// it back. Records declare their fields once (Fields(Visitor&)); their names are the save format.
namespace Kalvo::Model {

// Marker base of every snapshot record.
struct ISnapshot {
    friend constexpr bool operator==(const ISnapshot&, const ISnapshot&) = default;
};

template <class T>
class IRestorable {
public:
    virtual ~IRestorable() = default;
    // Changes nothing in the owner.
    virtual T TakeSnapshot() = 0;
    // Replaces the owner's persistent state by the record's, at once.
    virtual void ApplySnapshot(const T& snap) = 0;
};

}  // namespace Kalvo::Model
