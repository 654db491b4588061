// Laid out by hand as tables.
// clang-format off
#include "core/AssetPathTool.h"

#include "core/StaticInfo.h"
#include "core/StringFormat.h"
#include "platform/EnumNames.h"

namespace torvane {

// The field list is empty: unlike AudioPool, this component registers no named fields.
const RegisterComponent<AssetPathTool> AssetPathTool::s_Registration{{}};

namespace {

constexpr std::string_view kGameName = StaticInfo::GameName;

// The two formats number their placeholders differently: in the shared one {0} is the name, in the
// product one {0} is the product folder and {1} the name. So Bow, which is in the item set, gives
// "Item/Bow", while Chainsaw, which is not, gives "Torvane/Item/Chainsaw".
std::string PathOf(bool bShared, std::string_view sSharedFormat, std::string_view sProductFormat,
                   std::string_view sName) {
  if (bShared) return StringFormat::Format(sSharedFormat, sName);
  return StringFormat::Format(sProductFormat, kGameName, sName);
}

}  // namespace

void AssetPathTool::Awake() {
  // A duplicate loses its scene object inside the base step, so nothing of
  // this component may be touched after it unless it is the one registered.
  const bool bFirst = Instance() == nullptr;
  SingletonComponent<AssetPathTool>::Awake();
  // Tests the local taken before the base step, so a duplicate reaches the end without touching
  // its own state and leaves the class-wide sets as the first instance filled them.
  if (bFirst) CalculationCommonHashSet();
}

// Asking before the sets are filled raises no error: the set is still empty, so even Horse comes
// back as a path in the product folder.
std::string AssetPathTool::GetCharacterTypePath(ECharacterType eType) const {
  return PathOf(m_pCharacterTypeCommonSet.contains(eType), "Character/{0}", "{0}/Character/{1}",
                EnumToString(eType));
}

// The set is searched by enumeration value and the name is used only to build the path, so an item
// type left out of the set resolves to the product folder.
std::string AssetPathTool::GetItemTypePath(EItemType eType) const {
  return PathOf(m_pItemTypeCommonHashSet.contains(eType), "Item/{0}", "{0}/Item/{1}", EnumToString(eType));
}

std::string AssetPathTool::GetPhysicsMaterialPath() const {
  // The name is fixed, so the answer depends only on whether CalculationCommonHashSet has put this
  // exact text in the set.
  if (m_pPhysicsMaterialCommonHashSet.contains(std::string_view("PlayerFriction")))
    return "PhysicsMaterial/PlayerFriction";
  // The name is already part of the format here, which leaves the product folder as the only
  // placeholder.
  return StringFormat::Format("{0}/PhysicsMaterial/PlayerFriction", kGameName);
}

// Needs no instance, only the filled set: TalkPanel gives "UI/TalkPanel".
std::string AssetPathTool::GetUITypePath(EUIType eType) {
  return PathOf(m_pUITypeCommonHashSet.contains(eType), "UI/{0}", "{0}/UI/{1}", EnumToString(eType));
}

// The name is matched exactly, including case: "Arrow" gives "Projectile/Arrow", but "arrow" is
// not in the set and gives a path in the product folder.
std::string AssetPathTool::GetProjectilePath(std::string_view sName) {
  return PathOf(m_pProjectileTypeCommonHashSet.contains(sName), "Projectile/{0}", "{0}/Projectile/{1}", sName);
}

// Any text is accepted: an empty name is not in the set and yields the product's "Common/" folder
// with nothing after it.
std::string AssetPathTool::GetCommonPath(std::string_view sName) {
  return PathOf(m_pCommonHashSet.contains(sName), "Common/{0}", "{0}/Common/{1}", sName);
}

// Each assignment replaces a whole set and none reads another, so their order is free. Moving an
// asset between the shared part and the product folder needs the matching change here, or its path
// points to the old place.
void AssetPathTool::CalculationCommonHashSet() {
  m_pCharacterTypeCommonSet = {
      ECharacterType::Horse,        ECharacterType::GermanShepherd, ECharacterType::Crocodile1,
      ECharacterType::Crocodile0,   ECharacterType::GolemRockRune,  ECharacterType::AlienEngineer,
      ECharacterType::ArcherTeamA,  ECharacterType::SwordmanA,      ECharacterType::KnightTeamA,
  };

  {
    using enum EItemType;
    // The entries are enumerators, so a misspelt one does not compile. The surrounding block keeps
    // the names brought in by "using enum" apart from those of EUIType below.
    m_pItemTypeCommonHashSet = {
        Bow,            AmmoArrow,       AK47,           AUG,              Grenade,
        Knife,          Kriss,           M4A1,           M60E4,            Pistol0,
        Pistol1,        RocketLauncher,  Scar,           Shotgun,          Sniper0,
        UMP,            UZI,             M2Browning,     Axe,              Ammo45,
        Ammo556,        Ammo762,         AmmoShotgun,    AmmoMagnum,       ZombieHand0,
        ZombieHand1,    GasMask,         MickeyHat,      GasShoe,          GasArm,
        WindCoat,       MilitaryHelmet,  MilitaryArmor,  MilitaryShoe,     MilitaryArm,
        Sword,          TwoHandedSword,  Katana,         Cudgel,           PotHat,
        BabyMask,       HeavyBag,        LightBag,       LeatherCap,       WeldHelmet,
        SkeletonMask,   LeatherJacket,   BronzeArmor,    SkeletonArmor,    LeatherShoe,
        BronzeShoe,     SpikeShoe,       LeatherArm,     BronzeArm,        SkeletonArm,
        Medkit,         Bandage,         Syringe,        PainKiller,       Spear,
        Halberd,        SquareShield,    CircularShield, ThrowingAxe,      Javelin,
        GermanShepherdPaw, CrocodilePaw, DoomsdayShotgun, DoubleBarrelShotgun, SciFiLaser,
        SciFiLightingGun, ConfessorStaff, CureMageStaff, GuardStaff,       GolemRockRuneHand,
    };
  }

  {
    using enum EUIType;
    m_pUITypeCommonHashSet = {
        TalkPanel, NarratPanel, SettingPanel, BackPackPanel, TreasureBoxPanel, PrivacyPolicyPanel, SupportNamePanel,
    };
  }

  // These are plain strings, so a misspelt entry still compiles and the real name then resolves to
  // the product folder.
  m_pProjectileTypeCommonHashSet = {
      "Arrow",          "Bullet",           "Rocket",         "SacreBall",       "HealBall",
      "TrackBall",      "FlameThrower",     "Beam",           "BeamImpact",      "Missile",
      "StunStar",       "HealBuff",         "CelerityBuff",   "PoisonBuff",      "ShieldBuff",
      "SilenceBuff",    "BlindnessBuff",    "HealCircle",     "StunKnife",       "EchoStomp",
      "FlashBack",      "EnergyShield",     "Earthshatter",   "Jet",             "ShieldingField",
      "CeleritySpell",  "PoisonedDagger",   "AssaultBuff",    "PushBomb",        "PushBombHit",
      "AbsorbBomb",     "RopeBolt",         "SkillLandmine",  "Summon",          "Stealth",
      "SilenceSpell",   "SelfExplosion",    "Propulsion",     "ShieldBolt",      "ShieldBoltImpact",
      "SupportTeleportation", "PinBall",    "Nothingness",    "Portal",          "ElectronicGuard",
      "Flight",         "TimeBomb",         "TimeBombImpact", "SkillMortar",     "Clone",
      "SkillFlashbang",
  };

  m_pPhysicsMaterialCommonHashSet = {"PlayerFriction"};
  m_pCommonHashSet = {"Noise", "TreasureBox"};
}

}  // namespace torvane
