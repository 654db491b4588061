/*
 * Shared set-up for behaviour-tree conditions that hold a value between a lower and an upper
 * bound. The registration tables bind authored names to fields, and OnAwake copies the float
 * bounds and their switches into the m_ members. The copies are taken at that moment, so a later
 * change to an authored field does not reach them until OnAwake runs again. The integer conditions
 * register their m_ fields directly and need no such copy.
 */
#include "ai/ComparatorConditionals.h"

namespace torvane {

namespace {
// The sign is lost: -3 and 3 both give 9, so a negative bound acts like its positive counterpart.
float Squared(float f) { return f * f; }
}  // namespace

// Copies in one order for every base: lower bound, upper bound, then the switches.

void GreaterLessFloatConditional::OnAwake() {
  BaseConditional::OnAwake();
  m_fDistanceGreater = DistanceGreater;
  m_fDistanceLess = DistanceLess;
}

void GreaterLessMateFloatConditional::OnAwake() {
  BaseConditional::OnAwake();
  m_fDistanceGreater = DistanceGreater;
  m_fDistanceLess = DistanceLess;
  m_bMate = Mate;
}

void GreaterLessRadiusFloatConditional::OnAwake() {
  BaseConditional::OnAwake();
  m_fDistanceGreater = DistanceGreater;
  m_fDistanceLess = DistanceLess;
  m_bIgnoreRadius = IgnoreRadius;
}

// Bounds are squared once here, so a squared distance can be compared without a square root: 3 and
// 10 are stored as 9 and 100.
void GreaterLessSqrFloatConditional::OnAwake() {
  BaseConditional::OnAwake();
  m_fSqrDistanceGreater = Squared(DistanceGreater);
  m_fSqrDistanceLess = Squared(DistanceLess);
}

void GreaterLessRadiusSqrFloatConditional::OnAwake() {
  BaseConditional::OnAwake();
  m_fSqrDistanceGreater = Squared(DistanceGreater);
  m_fSqrDistanceLess = Squared(DistanceLess);
  m_bIgnoreRadius = IgnoreRadius;
}

// Only the two distances are squared; the angle is kept in its authored unit.
void GreaterLessSqrAllConditional::OnAwake() {
  BaseConditional::OnAwake();
  m_fSqrDistanceGreater = Squared(DistanceGreater);
  m_fSqrDistanceLess = Squared(DistanceLess);
  m_bIgnoreRadius = IgnoreRadius;
  m_bMate = Mate;
  m_fAngle = Angle;
}

// The quoted names are the keys the fields are bound by, so renaming a member leaves authored data
// valid only while its string stays the same.
const RegisterTask<GreaterLessFloatConditional> GreaterLessFloatConditional::s_Registration{{
    {"DistanceGreater", &GreaterLessFloatConditional::DistanceGreater},
    {"DistanceLess", &GreaterLessFloatConditional::DistanceLess},
}};
const RegisterTask<GreaterLessMateFloatConditional> GreaterLessMateFloatConditional::s_Registration{{
    {"DistanceGreater", &GreaterLessMateFloatConditional::DistanceGreater},
    {"DistanceLess", &GreaterLessMateFloatConditional::DistanceLess},
    {"Mate", &GreaterLessMateFloatConditional::Mate},
}};
const RegisterTask<GreaterLessRadiusFloatConditional> GreaterLessRadiusFloatConditional::s_Registration{{
    {"DistanceGreater", &GreaterLessRadiusFloatConditional::DistanceGreater},
    {"DistanceLess", &GreaterLessRadiusFloatConditional::DistanceLess},
    {"IgnoreRadius", &GreaterLessRadiusFloatConditional::IgnoreRadius},
}};
const RegisterTask<GreaterLessSqrFloatConditional> GreaterLessSqrFloatConditional::s_Registration{{
    {"DistanceGreater", &GreaterLessSqrFloatConditional::DistanceGreater},
    {"DistanceLess", &GreaterLessSqrFloatConditional::DistanceLess},
}};
const RegisterTask<GreaterLessRadiusSqrFloatConditional> GreaterLessRadiusSqrFloatConditional::s_Registration{{
    {"DistanceGreater", &GreaterLessRadiusSqrFloatConditional::DistanceGreater},
    {"DistanceLess", &GreaterLessRadiusSqrFloatConditional::DistanceLess},
    {"IgnoreRadius", &GreaterLessRadiusSqrFloatConditional::IgnoreRadius},
}};
const RegisterTask<GreaterLessSqrAllConditional> GreaterLessSqrAllConditional::s_Registration{{
    {"DistanceGreater", &GreaterLessSqrAllConditional::DistanceGreater},
    {"DistanceLess", &GreaterLessSqrAllConditional::DistanceLess},
    {"IgnoreRadius", &GreaterLessSqrAllConditional::IgnoreRadius},
    {"Mate", &GreaterLessSqrAllConditional::Mate},
    {"Angle", &GreaterLessSqrAllConditional::Angle},
}};
const RegisterTask<GreaterLessSelfIntConditional> GreaterLessSelfIntConditional::s_Registration{{
    {"m_iGreater", &GreaterLessSelfIntConditional::m_iGreater},
    {"m_iLess", &GreaterLessSelfIntConditional::m_iLess},
}};
// Lists the mate switch alone: the bounds are registered by GreaterLessSelfIntConditional, which
// is named here as the parent.
const RegisterTask<GreaterLessIntConditional, GreaterLessSelfIntConditional> GreaterLessIntConditional::s_Registration{{
    {"m_bMate", &GreaterLessIntConditional::m_bMate},
}};
// Names no parent task, so it has to list both bounds itself beside the switch.
const RegisterTask<GreaterLessMateIntConditional> GreaterLessMateIntConditional::s_Registration{{
    {"m_iGreater", &GreaterLessMateIntConditional::m_iGreater},
    {"m_iLess", &GreaterLessMateIntConditional::m_iLess},
    {"m_bMate", &GreaterLessMateIntConditional::m_bMate},
}};

}  // namespace torvane
