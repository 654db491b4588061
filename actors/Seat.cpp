/*
 * Registers the seat component and binds its vehicle reference by name.
 */
#include "actors/Seat.h"

#include "actors/Vehicle.h"

namespace torvane {

const RegisterComponent<Seat, Unit> Seat::s_Registration{{
    {"m_pVehicle", &Seat::m_pVehicle},
}};

}  // namespace torvane
