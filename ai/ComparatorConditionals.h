/*
 * Gives conditions one common way to judge a measured number: a subclass measures during its tick,
 * hands the number to BandTest and returns the status it gets. BandTest forwards to one of two
 * InBand overloads, for float and for int32_t. The float classes hold each bound twice, as the
 * authored Shared field and as the plain member that BandTest reads, so OnAwake has to run before
 * the first tick. The mate, radius and angle members are carried for subclasses and play no part
 * in BandTest. The integer classes hold plain bounds and need no wake step.
 */
#pragma once
// Bases of the conditions that measure one number and succeed when it lies in
// an authored band. Greater is the lower bound, Less the upper one; both ends
// pass, and bounds in reverse order pass nothing. The shared bounds are copied
// when the tree wakes the task (later changes do not reach it); the squared
// bases square them there, so their subclasses compare squared distances and
// never take a root. The bases never measure: placed alone they succeed.

#include <cstdint>

#include "ai/TaskBase.h"

namespace torvane {

namespace ai {
// A NaN value or bound makes a comparison false and so gives Failure. The value and both bounds
// must share one type: mixing float and int32_t arguments leaves the call ambiguous between the
// overloads.
inline TaskStatus InBand(float fLower, float fValue, float fUpper) {
  return fLower <= fValue && fValue <= fUpper ? TaskStatus::Success : TaskStatus::Failure;
}
// With bounds 2 and 5, the values 2 and 5 succeed while 1 and 6 fail.
inline TaskStatus InBand(int32_t iLower, int32_t iValue, int32_t iUpper) {
  return iValue < iLower || iUpper < iValue ? TaskStatus::Failure : TaskStatus::Success;
}
}  // namespace ai

class GreaterLessFloatConditional : public BaseConditional {
  TORVANE_TASK(GreaterLessFloatConditional)
  void OnAwake() override;
  TaskStatus BandTest(float fValue) const { return ai::InBand(m_fDistanceGreater, fValue, m_fDistanceLess); }

  SharedFloat DistanceGreater;
  SharedFloat DistanceLess;
  // Until OnAwake has run the band is 0 to 0, which passes only the value 0.
  float m_fDistanceGreater = 0.0f;
  float m_fDistanceLess = 0.0f;

 private:
  static const RegisterTask<GreaterLessFloatConditional> s_Registration;
};

class GreaterLessMateFloatConditional : public BaseConditional {
  TORVANE_TASK(GreaterLessMateFloatConditional)
  void OnAwake() override;
  TaskStatus BandTest(float fValue) const { return ai::InBand(m_fDistanceGreater, fValue, m_fDistanceLess); }

  SharedFloat DistanceGreater;
  SharedFloat DistanceLess;
  SharedBool Mate;
  float m_fDistanceGreater = 0.0f;
  float m_fDistanceLess = 0.0f;
  bool m_bMate = false;

 private:
  static const RegisterTask<GreaterLessMateFloatConditional> s_Registration;
};

class GreaterLessRadiusFloatConditional : public BaseConditional {
  TORVANE_TASK(GreaterLessRadiusFloatConditional)
  void OnAwake() override;
  TaskStatus BandTest(float fValue) const { return ai::InBand(m_fDistanceGreater, fValue, m_fDistanceLess); }

  SharedFloat DistanceGreater;
  SharedFloat DistanceLess;
  SharedBool IgnoreRadius;
  float m_fDistanceGreater = 0.0f;
  float m_fDistanceLess = 0.0f;
  // BandTest does not look at this flag: a subclass that honours it takes the radii off before
  // passing its value.
  bool m_bIgnoreRadius = false;

 private:
  static const RegisterTask<GreaterLessRadiusFloatConditional> s_Registration;
};

class GreaterLessSqrFloatConditional : public BaseConditional {
  TORVANE_TASK(GreaterLessSqrFloatConditional)
  void OnAwake() override;
  // The argument must already be squared. Bounds of 3 and 5 are held as 9 and 25, so a target 4
  // away arrives as 16 and passes, whereas a plain 4 would fail.
  TaskStatus BandTest(float fSqrValue) const {
    return ai::InBand(m_fSqrDistanceGreater, fSqrValue, m_fSqrDistanceLess);
  }

  SharedFloat DistanceGreater;
  SharedFloat DistanceLess;
  float m_fSqrDistanceGreater = 0.0f;
  float m_fSqrDistanceLess = 0.0f;

 private:
  static const RegisterTask<GreaterLessSqrFloatConditional> s_Registration;
};

class GreaterLessRadiusSqrFloatConditional : public BaseConditional {
  TORVANE_TASK(GreaterLessRadiusSqrFloatConditional)
  void OnAwake() override;
  TaskStatus BandTest(float fSqrValue) const {
    return ai::InBand(m_fSqrDistanceGreater, fSqrValue, m_fSqrDistanceLess);
  }

  SharedFloat DistanceGreater;
  SharedFloat DistanceLess;
  SharedBool IgnoreRadius;
  float m_fSqrDistanceGreater = 0.0f;
  float m_fSqrDistanceLess = 0.0f;
  bool m_bIgnoreRadius = false;

 private:
  static const RegisterTask<GreaterLessRadiusSqrFloatConditional> s_Registration;
};

class GreaterLessSqrAllConditional : public BaseConditional {
  TORVANE_TASK(GreaterLessSqrAllConditional)
  void OnAwake() override;
  TaskStatus BandTest(float fSqrValue) const {
    return ai::InBand(m_fSqrDistanceGreater, fSqrValue, m_fSqrDistanceLess);
  }

  SharedFloat DistanceGreater;
  SharedFloat DistanceLess;
  SharedBool IgnoreRadius;
  SharedBool Mate;
  SharedFloat Angle;
  float m_fSqrDistanceGreater = 0.0f;
  float m_fSqrDistanceLess = 0.0f;
  bool m_bIgnoreRadius = false;
  bool m_bMate = false;
  float m_fAngle = 0.0f;

 private:
  static const RegisterTask<GreaterLessSqrAllConditional> s_Registration;
};

class GreaterLessSelfIntConditional : public BaseConditional {
  TORVANE_TASK(GreaterLessSelfIntConditional)
  TaskStatus BandTest(int32_t iValue) const { return ai::InBand(m_iGreater, iValue, m_iLess); }

  int32_t m_iGreater = 0;
  int32_t m_iLess = 0;

 private:
  static const RegisterTask<GreaterLessSelfIntConditional> s_Registration;
};

// Inherits the bounds and BandTest and adds only the side flag.
class GreaterLessIntConditional : public GreaterLessSelfIntConditional {
  TORVANE_TASK(GreaterLessIntConditional)

  bool m_bMate = false;

 private:
  static const RegisterTask<GreaterLessIntConditional, GreaterLessSelfIntConditional> s_Registration;
};

// Derives straight from BaseConditional, so a change to the band of GreaterLessSelfIntConditional
// does not reach this copy.
class GreaterLessMateIntConditional : public BaseConditional {
  TORVANE_TASK(GreaterLessMateIntConditional)
  TaskStatus BandTest(int32_t iValue) const { return ai::InBand(m_iGreater, iValue, m_iLess); }

  int32_t m_iGreater = 0;
  int32_t m_iLess = 0;
  bool m_bMate = false;

 private:
  static const RegisterTask<GreaterLessMateIntConditional> s_Registration;
};

}  // namespace torvane
