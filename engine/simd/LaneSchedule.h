// What the lanes of the build being compiled offer the group driver (GrainGroup.h) for scheduling
// its table reads and its additions into the outputs: constants that the driver tests with
// `if constexpr`, and the lane shuffles that the ways they name need. A build offers only the
// shuffles of the ways it takes; the driver reaches them through ScheduleOf<T> (T one of its
// template parameters), so that a way a build does not take is never looked up there.
//
// - kPlacedReads: a read may be made in two steps (Read::place, then Read::readPlaced some time
//   later), which lets the reads of a row of lanes fill the time the running sums wait.
// - kReadsInRuns: Read::readRuns reads eight sets of lanes that lie close together at once, and
//   lanesOfFrames turns eight frames of the lanes into each lane's eight frames.
// - kRecordsAsRows: lanesOfRecords turns eight fields (or four, lanesOfFours) of each lane's
//   record into lanes with whole-row loads.
// - kFourFrameColumns: lanesOfFourFrames turns four frames of four lanes into each lane's four.
//
// In an anonymous namespace, as Lanes.h explains.
#pragma once

#include "Lanes.h"

#include <cstdint>

namespace zon {
namespace {

#if defined(ZON_AVX512)
struct LaneSchedule {
    static constexpr bool kPlacedReads = true;
    static constexpr bool kReadsInRuns = true;
    static constexpr bool kRecordsAsRows = true;
    static constexpr bool kFourFrameColumns = false;  // whole blocks of eight frames are read as columns

    // Eight frames of eight lanes (rows of kWideLanes doubles a frame) turned into each lane's eight
    // frames.
    ZON_SHUFFLE_INLINE static void lanesOfFrames(const double* rows, Wide lanes[8]) {
        Wide r[8];
        for (int j = 0; j < 8; ++j) r[j] = Wide::load(rows + j * 8);
        transpose(r, lanes);
    }
    // lanes[f]: field f of each of the eight records, for eight fields, or for four (lanes 4-7 are
    // then zeros)
    static void lanesOfRecords(const double* const records[8], Wide lanes[8]) {
        Wide rows[8];
        for (int j = 0; j < 8; ++j) rows[j] = Wide::load(records[j]);
        transpose(rows, lanes);
    }
    static void lanesOfFours(const double* const records[8], Wide lanes[8]) {
        Wide rows[8];
        for (int j = 0; j < 8; ++j) rows[j] = Wide::loadFour(records[j]);
        transpose(rows, lanes);
    }
};
#elif defined(ZON_AVX2)
struct LaneSchedule {
    static constexpr bool kPlacedReads = false;
    static constexpr bool kReadsInRuns = false;
    static constexpr bool kRecordsAsRows = false;
    static constexpr bool kFourFrameColumns = true;

    // Four frames of four lanes (rows of four doubles a frame) turned into each lane's four frames.
    static void lanesOfFourFrames(const double* rows, Quad lanes[4]) {
        const Quad r[4] = {Quad::load(rows), Quad::load(rows + 4), Quad::load(rows + 8), Quad::load(rows + 12)};
        transpose(r, lanes);
    }
};
#else
struct LaneSchedule {
    static constexpr bool kPlacedReads = false;
    static constexpr bool kReadsInRuns = false;
    static constexpr bool kRecordsAsRows = false;
    static constexpr bool kFourFrameColumns = false;
};
#endif

// The schedule, as a type that depends on the driver's template parameter T.
template <class T>
struct ScheduleOf : LaneSchedule {};

}  // namespace
}  // namespace zon
