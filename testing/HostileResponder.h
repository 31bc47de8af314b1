// A hostile host mode of the stand-in host: a responder that answers each request with one of
// many malformed, truncated, oversized, duplicated and wrong-length replies, picked by a
// seeded generator so that a failing run can be repeated. Every reply it writes covers the
// view up to the end of the block its R announces, so that what the library reads is known.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "testing/StandInHost.h"

namespace zel::testing {

// The statuses the library makes itself; every other status an export returns must be the
// host's.
bool IsLibraryStatus(int32_t status);

// The status the library finds in the view bytes of a reply (from offset 0): the 4-byte value
// of the first parameter 53 of a block that parses. Nothing when there is none.
std::optional<int32_t> StatusInView(const std::vector<uint8_t>& view);

// View bytes as a host writes them: these, then zeros up to the end of the block that their R
// announces (within the section), so that every byte the library may read is known.
std::vector<uint8_t> CoverAnnouncedBlock(std::vector<uint8_t> view);

class HostileResponder : public Responder {
public:
    // The kinds of reply, each picked with the same weight.
    enum class Kind {
        Success,           // status 0 and the request's record, same id and length (an item
                           // for the item requests, sometimes longer than it needs to be)
        HostFailure,       // a random non-zero status alone
        NoRecord,          // status 0 and no record
        WrongLength,       // status 0 and the record a few bytes short or long, or empty; an
                           // item too short for its member
        DuplicateStatus,   // two status parameters, the first one deciding
        DuplicateRecord,   // the record twice, of two lengths
        ShortStatus,       // a status of 2 or 8 bytes
        Truncated,         // a good block cut short, R still announcing the whole block
        BadSize,           // R negative, beyond the section, or 0
        Oversized,         // a block filling the whole section
        Garbage,           // R and random bytes, or a count or length that lies
        ManyParameters,    // status 0, the record and a dozen more parameters
        Terminated,        // status 32102: the host ends the session
        NotAnswered,       // command 4 answered with something but -1, nothing written
        kCount
    };

    explicit HostileResponder(uint32_t seed) : random_(seed) {}
    Reply Respond(const RecordedRequest& request) override;

    Kind lastKind() const { return lastKind_; }
    // The view bytes of the last reply from offset 0 (empty for NotAnswered).
    const std::vector<uint8_t>& lastView() const { return lastView_; }
    static const char* Name(Kind kind);

private:
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(random_() % n); }
    std::vector<uint8_t> RandomBytes(size_t n);
    // A packed item of a random code, its member `delta` bytes longer than the code needs.
    std::vector<uint8_t> PackedItem(int delta);

    std::mt19937 random_;
    Kind lastKind_ = Kind::Success;
    std::vector<uint8_t> lastView_;
};

}  // namespace zel::testing
