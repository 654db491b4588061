// Laid out by hand as tables.
// clang-format off
#pragma once
// Enumerations that key and classify items: item types, grades, slot and
// weapon families, equipment slots, consumable effects, melee directions,
// where a hit volume starts, how an attack force applies, and the attack and
// skill slots.

#include <cstdint>

#include "platform/EnumTable.h"

namespace torvane {

// Rarity colour. A grade index (used by the tables) is the value minus one.
#define TORVANE_GRADE_LIST(X)                     \
  X(None, 0) X(Gray, 1) X(White, 2) X(Green, 3)   \
  X(Blue, 4) X(Purple, 5) X(Red, 6) X(Yellow, 7)
// Newer item series lay out their seven values in this same order, so reordering or renumbering a
// grade would break the arithmetic between grade and item type: Green (3) of WeldHelmet is 216 + 3
// - 1 = 218. Older series do not follow that sum. White is the base value apart from the run, Gray
// is the first graded value, and from Green up the offset is the grade minus two, so a Green Bow
// is 48 + 1 = 49 and a Yellow one 48 + 5 = 53. None has no grade index, since 0 - 1 gives -1;
// valid indices run from 0 (Gray) to 6 (Yellow).
TORVANE_ENUM(EGrade, std::int32_t, TORVANE_GRADE_LIST)

// Slot family; bit n of an item's root mask stands for value n.
#define TORVANE_ROOT_ITEM_TYPE_LIST(X)                   \
  X(None, 0) X(Primary, 1) X(Secondary, 2) X(Melee, 3)   \
  X(Throw, 4) X(Shield, 5) X(Medicine, 6) X(Deploy, 7)   \
  X(Ammo, 8) X(Equip, 9) X(Cargo, 10) X(ManaPotion, 11)
TORVANE_ENUM(ERootItemType, std::int32_t, TORVANE_ROOT_ITEM_TYPE_LIST)

// Weapon family; bit n of an item's trunk mask stands for value n.
#define TORVANE_TRUNK_ITEM_TYPE_LIST(X)                                      \
  X(None, 0) X(Sniper, 1) X(Shotgun, 2) X(Pistol, 3)                         \
  X(Mounted, 4) X(Heal, 5) X(Crossbow, 6) X(Spear, 7)                        \
  X(Axe, 8) X(Pole, 9) X(Hammer, 10) X(Dagger, 11)                           \
  X(Sword, 12) X(Staff, 13) X(Bow, 14) X(Shield, 15)                         \
  X(LargeShield, 16) X(LightArmor, 17) X(MediumArmor, 18) X(HeavyArmor, 19)  \
  X(TwoHanded, 20) X(DualHanded, 21)
TORVANE_ENUM(ETrunkItemType, std::int32_t, TORVANE_TRUNK_ITEM_TYPE_LIST)

#define TORVANE_EQUIP_TYPE_LIST(X)             \
  X(None, 0) X(Head, 1) X(Arm, 2) X(Chest, 3)  \
  X(Foot, 4) X(Shield, 5) X(Bag, 6)
TORVANE_ENUM(EEquipType, std::int32_t, TORVANE_EQUIP_TYPE_LIST)

// Effect kind of a consumable.
#define TORVANE_BUFF_TYPE_LIST(X)                                  \
  X(None, 0) X(Health, 1) X(HealthOver, 2) X(Stamina, 3)           \
  X(Armor, 4) X(Attack, 5) X(Speed, 6) X(Mana, 7)                  \
  X(Heal, 8) X(Poison, 9) X(Assault, 10) X(Celerity, 11)           \
  X(StunStar, 12) X(Silence, 13) X(Shield, 14) X(Nothingness, 15)  \
  X(Blindness, 16)
TORVANE_ENUM(EBuffType, std::int32_t, TORVANE_BUFF_TYPE_LIST)

// Flags of the directions a melee charge may use.
#define TORVANE_ATTACK_DIRECTION_LIST(X)                        \
  X(None, 0) X(Up, 1) X(Down, 2) X(Horizontal, 4) X(Thrust, 8)
TORVANE_ENUM(EAttackDirection, std::int32_t, TORVANE_ATTACK_DIRECTION_LIST)

// Where the hit volume of an attack starts.
#define TORVANE_CAST_BODY_PART_LIST(X)                  \
  X(None, 0) X(RightHand, 1) X(LeftHand, 2)             \
  X(RightFoot, 3) X(LeftFoot, 4) X(LeftItem, 5)         \
  X(LeftDualItem, 6) X(Hip, 7) X(RightHandLeftHand, 8)  \
  X(Head, 9) X(RightHandLeftHandHead, 10)
TORVANE_ENUM(ECastBodyPart, std::uint8_t, TORVANE_CAST_BODY_PART_LIST)

#define TORVANE_FORCE_TYPE_LIST(X)              \
  X(None, 0) X(Velocity, 1) X(Acceleration, 2)
TORVANE_ENUM(EForceType, std::int32_t, TORVANE_FORCE_TYPE_LIST)

// Attack slots, skill slots and named skills. None, SkillA<n> and SkillD<n>
// share the values 0..7; only those eight slots are attack directions. The
// rows put None and the SkillA slots first, so a shared value is named None
// (0) or SkillA<n>.
#define TORVANE_MAGIC_LIST(X)                                                                                              \
  X(None, 0)                                                                                                               \
  X(SkillA0, 0) X(SkillA1, 1) X(SkillA2, 2) X(SkillA3, 3) X(SkillA4, 4) X(SkillA5, 5) X(SkillA6, 6) X(SkillA7, 7)          \
  X(SkillD0, 0) X(SkillD1, 1) X(SkillD2, 2) X(SkillD3, 3) X(SkillD4, 4) X(SkillD5, 5) X(SkillD6, 6) X(SkillD7, 7)          \
  X(SkillE0, 8) X(SkillE1, 9) X(SkillE2, 10) X(SkillE3, 11) X(SkillE4, 12) X(SkillE5, 13) X(SkillE6, 14) X(SkillE7, 15)    \
  X(SkillF0, 16) X(SkillF1, 17) X(SkillF2, 18) X(SkillF3, 19) X(SkillF4, 20) X(SkillF5, 21) X(SkillF6, 22) X(SkillF7, 23)  \
  X(SkillG0, 24) X(SkillG1, 25) X(SkillG2, 26) X(SkillG3, 27) X(SkillG4, 28) X(SkillG5, 29) X(SkillG6, 30) X(SkillG7, 31)  \
  X(MagicStart, 32)                                                                                                        \
  X(HealCircle, 33) X(StunKnife, 34) X(EchoStomp, 35) X(DashMove, 36) X(FlashBack, 37)                                     \
  X(EnergyShield, 38) X(Earthshatter, 39) X(Jet, 40) X(Barrage, 41) X(SummonViZa, 42)                                      \
  X(ShieldingField, 43) X(SummonChupacabra, 44) X(CeleritySpell, 45) X(PoisonedDagger, 46) X(SummonZombie, 47)             \
  X(Pounce, 48) X(AssaultBuff, 49) X(PushBomb, 50) X(AbsorbBomb, 51) X(HealSelf, 52)                                       \
  X(RopeBolt, 53) X(SkillLandmine, 54) X(Summon, 55) X(Stealth, 56) X(SilenceSpell, 57)                                    \
  X(SelfExplosion, 58) X(Propulsion, 59) X(ShieldBolt, 60) X(SupportTeleportation, 61) X(PinBall, 62)                      \
  X(Nothingness, 63) X(Portal, 64) X(ElectronicGuard, 65) X(Flight, 66) X(TimeBomb, 67)                                    \
  X(HealBall, 68) X(SkillFlashbang, 69) X(RapidLoading, 70) X(Clone, 71) X(SkillMortar, 72)                                \
  X(InvincibleRecovery, 73) X(Wall, 74) X(SmallShield, 75) X(InvincibleDrift, 76) X(DeathSpin, 77)                         \
  X(DecelerationArea, 78) X(SlideShovel, 79) X(SummonRoshi, 80) X(BounceBullet, 81) X(StunStone, 82)                       \
  X(JumpInTheAir, 83) X(ThrowingIcePicks, 84) X(AbsorbShield, 85) X(End, 86)
TORVANE_ENUM(EMagic, std::int32_t, TORVANE_MAGIC_LIST)

// Item types, laid out by series. The White grade of a series is the plain
// base name; the other grades append "_Gray", "_Green", "_Blue", "_Purple",
// "_Red" or "_Yellow". Other code builds these names as text and parses them
// back, so every spelling here is load-bearing (Capsicm, Cabage, Spinatch,
// BearHummer, SciFiLightingGun and ScifiRocketLauncher included).
//
// Older series keep the base among the plain kinds and the six graded values
// together from the Gray one: Gray, Green, Blue, Purple, Red, Yellow.
#define TORVANE_ITEM_SERIES_OLD(X, Base, base, gray)                       \
  X(Base, base) X(Base##_Gray, gray) X(Base##_Green, (gray) + 1)            \
  X(Base##_Blue, (gray) + 2) X(Base##_Purple, (gray) + 3)                  \
  X(Base##_Red, (gray) + 4) X(Base##_Yellow, (gray) + 5)
// Newer series take seven values from the Gray one, the base (White) second,
// so grade g sits at Gray + g - 1.
#define TORVANE_ITEM_SERIES_NEW(X, Base, gray)                             \
  X(Base##_Gray, gray) X(Base, (gray) + 1) X(Base##_Green, (gray) + 2)      \
  X(Base##_Blue, (gray) + 3) X(Base##_Purple, (gray) + 4)                  \
  X(Base##_Red, (gray) + 5) X(Base##_Yellow, (gray) + 6)

#define TORVANE_ITEM_TYPE_LIST(X)                                                     \
  X(None, 0)                                                                        \
  /* Older series: Base, base value, Gray value. */                                 \
  TORVANE_ITEM_SERIES_OLD(X, Bow, 1, 48)                                            \
  TORVANE_ITEM_SERIES_OLD(X, Sword, 2, 54)                                          \
  TORVANE_ITEM_SERIES_OLD(X, TwoHandedSword, 3, 60)                                 \
  TORVANE_ITEM_SERIES_OLD(X, Spear, 4, 66)                                          \
  TORVANE_ITEM_SERIES_OLD(X, SquareShield, 5, 72)                                   \
  TORVANE_ITEM_SERIES_OLD(X, CircularShield, 6, 78)                                 \
  TORVANE_ITEM_SERIES_OLD(X, Halberd, 7, 84)                                        \
  TORVANE_ITEM_SERIES_OLD(X, RocketLauncher, 8, 90)                                 \
  TORVANE_ITEM_SERIES_OLD(X, Knife, 9, 96)                                          \
  TORVANE_ITEM_SERIES_OLD(X, Grenade, 10, 102)                                      \
  TORVANE_ITEM_SERIES_OLD(X, AK47, 11, 108)                                         \
  TORVANE_ITEM_SERIES_OLD(X, Pistol0, 12, 114)                                      \
  TORVANE_ITEM_SERIES_OLD(X, AUG, 14, 120)                                          \
  TORVANE_ITEM_SERIES_OLD(X, Axe, 16, 126)                                          \
  TORVANE_ITEM_SERIES_OLD(X, Kriss, 17, 132)                                        \
  TORVANE_ITEM_SERIES_OLD(X, M4A1, 18, 138)                                         \
  TORVANE_ITEM_SERIES_OLD(X, M60E4, 19, 144)                                        \
  TORVANE_ITEM_SERIES_OLD(X, Pistol1, 20, 150)                                      \
  TORVANE_ITEM_SERIES_OLD(X, Scar, 21, 156)                                         \
  TORVANE_ITEM_SERIES_OLD(X, Shotgun, 22, 162)                                      \
  TORVANE_ITEM_SERIES_OLD(X, UMP, 23, 168)                                          \
  TORVANE_ITEM_SERIES_OLD(X, UZI, 24, 174)                                          \
  TORVANE_ITEM_SERIES_OLD(X, Sniper0, 26, 180)                                      \
  TORVANE_ITEM_SERIES_OLD(X, Medkit, 28, 186)                                       \
  TORVANE_ITEM_SERIES_OLD(X, Katana, 38, 192)                                       \
  TORVANE_ITEM_SERIES_OLD(X, Cudgel, 39, 198)                                       \
  TORVANE_ITEM_SERIES_OLD(X, M2Browning, 42, 204)                                   \
  TORVANE_ITEM_SERIES_OLD(X, PotHat, 47, 210)                                       \
  /* Newer series: Base, Gray value. */                                             \
  TORVANE_ITEM_SERIES_NEW(X, WeldHelmet, 216)                                       \
  TORVANE_ITEM_SERIES_NEW(X, BabyMask, 223)                                         \
  TORVANE_ITEM_SERIES_NEW(X, GasMask, 230)                                          \
  TORVANE_ITEM_SERIES_NEW(X, LeatherCap, 237)                                       \
  TORVANE_ITEM_SERIES_NEW(X, MickeyHat, 244)                                        \
  TORVANE_ITEM_SERIES_NEW(X, MilitaryHelmet, 251)                                   \
  TORVANE_ITEM_SERIES_NEW(X, SkeletonMask, 258)                                     \
  TORVANE_ITEM_SERIES_NEW(X, SkeletonArmor, 265)                                    \
  TORVANE_ITEM_SERIES_NEW(X, LeatherJacket, 272)                                    \
  TORVANE_ITEM_SERIES_NEW(X, MilitaryArmor, 279)                                    \
  TORVANE_ITEM_SERIES_NEW(X, WindCoat, 286)                                         \
  TORVANE_ITEM_SERIES_NEW(X, BronzeArmor, 293)                                      \
  TORVANE_ITEM_SERIES_NEW(X, LeatherShoe, 300)                                      \
  TORVANE_ITEM_SERIES_NEW(X, BronzeShoe, 307)                                       \
  TORVANE_ITEM_SERIES_NEW(X, MilitaryShoe, 314)                                     \
  TORVANE_ITEM_SERIES_NEW(X, SpikeShoe, 321)                                        \
  TORVANE_ITEM_SERIES_NEW(X, GasShoe, 328)                                          \
  TORVANE_ITEM_SERIES_NEW(X, LeatherArm, 335)                                       \
  TORVANE_ITEM_SERIES_NEW(X, BronzeArm, 342)                                        \
  TORVANE_ITEM_SERIES_NEW(X, MilitaryArm, 349)                                      \
  TORVANE_ITEM_SERIES_NEW(X, SkeletonArm, 356)                                      \
  TORVANE_ITEM_SERIES_NEW(X, GasArm, 363)                                           \
  TORVANE_ITEM_SERIES_NEW(X, Bandage, 370)                                          \
  TORVANE_ITEM_SERIES_NEW(X, Syringe, 377)                                          \
  TORVANE_ITEM_SERIES_NEW(X, PainKiller, 384)                                       \
  TORVANE_ITEM_SERIES_NEW(X, HeavyBag, 391)                                         \
  TORVANE_ITEM_SERIES_NEW(X, LightBag, 398)                                         \
  TORVANE_ITEM_SERIES_NEW(X, Strongbox, 405)                                        \
  TORVANE_ITEM_SERIES_NEW(X, AssassinSword, 412)                                    \
  TORVANE_ITEM_SERIES_NEW(X, BarbarianAxe, 419)                                     \
  TORVANE_ITEM_SERIES_NEW(X, BarbarianMace, 426)                                    \
  TORVANE_ITEM_SERIES_NEW(X, BearHummer, 433)                                       \
  TORVANE_ITEM_SERIES_NEW(X, CaptainAxe, 440)                                       \
  TORVANE_ITEM_SERIES_NEW(X, ChivalrousKatana, 447)                                 \
  TORVANE_ITEM_SERIES_NEW(X, DemonSword, 454)                                       \
  TORVANE_ITEM_SERIES_NEW(X, DwarfAxe, 461)                                         \
  TORVANE_ITEM_SERIES_NEW(X, HeavyKnightAxe, 468)                                   \
  TORVANE_ITEM_SERIES_NEW(X, OrcSword, 475)                                         \
  TORVANE_ITEM_SERIES_NEW(X, UrsagMachete, 482)                                     \
  TORVANE_ITEM_SERIES_NEW(X, VampireSword, 489)                                     \
  TORVANE_ITEM_SERIES_NEW(X, GiantSpiderHand, 497)                                  \
  TORVANE_ITEM_SERIES_NEW(X, KnightPlateBlueSword, 644)                             \
  TORVANE_ITEM_SERIES_NEW(X, KnightLordSword, 651)                                  \
  TORVANE_ITEM_SERIES_NEW(X, MolotovCocktail, 658)                                  \
  TORVANE_ITEM_SERIES_NEW(X, DoubleBarrelShotgun, 665)                              \
  TORVANE_ITEM_SERIES_NEW(X, Revolver, 672)                                         \
  TORVANE_ITEM_SERIES_NEW(X, SamuraiGun, 679)                                       \
  TORVANE_ITEM_SERIES_NEW(X, SciFiPlasma, 686)                                      \
  TORVANE_ITEM_SERIES_NEW(X, SciFiRifle, 693)                                       \
  TORVANE_ITEM_SERIES_NEW(X, ScifiRocketLauncher, 700)                              \
  TORVANE_ITEM_SERIES_NEW(X, GrenadeGun, 707)                                       \
  TORVANE_ITEM_SERIES_NEW(X, CureMageStaff, 714)                                    \
  TORVANE_ITEM_SERIES_NEW(X, Crossbow, 721)                                         \
  TORVANE_ITEM_SERIES_NEW(X, AlienAssassinDarkHand, 728)                            \
  TORVANE_ITEM_SERIES_NEW(X, UndeadShortSword, 735)                                 \
  TORVANE_ITEM_SERIES_NEW(X, ChupacabraPaw, 742)                                    \
  TORVANE_ITEM_SERIES_NEW(X, SkeletonMageStaff, 749)                                \
  TORVANE_ITEM_SERIES_NEW(X, ConfessorStaff, 756)                                   \
  TORVANE_ITEM_SERIES_NEW(X, CyberKatana, 763)                                      \
  TORVANE_ITEM_SERIES_NEW(X, DoomsdayShotgun, 770)                                  \
  TORVANE_ITEM_SERIES_NEW(X, GuardStaff, 777)                                       \
  TORVANE_ITEM_SERIES_NEW(X, InterstellarGun, 784)                                  \
  TORVANE_ITEM_SERIES_NEW(X, OmarGun, 791)                                          \
  TORVANE_ITEM_SERIES_NEW(X, SciFiMissileLauncher, 798)                             \
  TORVANE_ITEM_SERIES_NEW(X, SciFiLaser, 805)                                       \
  TORVANE_ITEM_SERIES_NEW(X, Scythe, 812)                                           \
  TORVANE_ITEM_SERIES_NEW(X, SciFiShotgun, 819)                                     \
  TORVANE_ITEM_SERIES_NEW(X, SciFiLightingGun, 826)                                 \
  TORVANE_ITEM_SERIES_NEW(X, ThrowingAxe, 834)                                      \
  TORVANE_ITEM_SERIES_NEW(X, Javelin, 841)                                          \
  /* Kinds outside the series. */                                                   \
  X(TankCannon, 13) X(ZombieHand0, 15) X(Val, 25) X(HelicopterGun, 27)              \
  X(AmmoMagnum, 29) X(ZombieHand1, 30) X(ZombieHand2, 31) X(ZombieHand3, 32)        \
  X(InfectorHand, 33) X(Chainsaw, 34) X(MonkeyHand, 35) X(MutantHand, 36)           \
  X(GasManHand, 37) X(ZombieHand4, 40) X(ZombieHand5, 41) X(Ammo45, 43)             \
  X(Ammo556, 44) X(Ammo762, 45) X(AmmoShotgun, 46)                                  \
  X(AmmoArrow, 496)                                                                 \
  /* Materials: bullion and mineral pairs, then gems. */                            \
  X(BronzeBullion, 504) X(BronzeMineral, 505) X(IronBullion, 506)                   \
  X(IronMineral, 507) X(TitaniumBullion, 508) X(TitaniumMineral, 509)               \
  X(SilverBullion, 510) X(SilverMineral, 511) X(GoldBullion, 512)                   \
  X(GoldMineral, 513) X(ThoriumBullion, 514) X(ThoriumMineral, 515)                 \
  X(KryptonBullion, 516) X(KryptonMineral, 517) X(Diamond, 518) X(Emerald, 519)     \
  X(Aquamarine, 520) X(Amethyst, 521) X(Ruby, 522) X(Topaz, 523)                    \
  /* Mushrooms. */                                                                  \
  X(TinyMushroom, 524) X(RedMushroom, 525) X(CopperMushroom, 526)                   \
  X(NightMushroom, 527) X(PuzzleMushroom, 528) X(HugeMushroom, 529)                 \
  X(BrainMushroom, 530) X(CloudMushroom, 531) X(BowlMushroom, 532)                  \
  X(PurpleMushroom, 533) X(CrabMushroom, 534) X(RoeMushroom, 535)                   \
  /* Plants. */                                                                     \
  X(DeadBush, 536) X(Epipremnum, 537) X(Eupatorium, 538) X(FireFlower, 539)         \
  X(Gelsemium, 540) X(GlassFlower, 541) X(Lupinus, 542) X(Poppy, 543)               \
  X(SunFlower, 544) X(Tulipa, 545) X(Violet, 546) X(WarmFlower, 547)                \
  X(SpinalFlower, 548) X(Snapper, 549) X(WinterRoot, 550) X(Burdock, 551)           \
  X(BlueDemon, 552) X(Crocus, 553) X(Nymphaea, 554) X(DawnFlower, 555)              \
  X(Nepenthes, 556) X(MysteryFlower, 557) X(Myosotis, 558)                          \
  /* Food. */                                                                       \
  X(Flour, 559) X(Corn, 560) X(Potato, 561) X(Apple, 562) X(Banana, 563)            \
  X(Cucumber, 564) X(Garlic, 565) X(Ginger, 566) X(Orange, 567) X(Quince, 568)      \
  X(Egg, 569) X(Capsicm, 570) X(EggPlant, 571) X(SpringOnion, 572)                  \
  X(Asparagus, 573) X(Beetroot, 574) X(Cabage, 575) X(Tomato, 576) X(Grape, 577)    \
  X(Kiwi, 578) X(Mango, 579) X(Milk, 580) X(Onion, 581) X(Plum, 582)                \
  X(Pomegranate, 583) X(Zucchini, 584) X(Pumpkin, 585) X(Spinatch, 586)             \
  X(Honey, 587) X(Wine, 588) X(Sausage, 589) X(ChickenStick, 590) X(Bushmeat, 591)  \
  X(Pork, 592) X(Chicken, 593) X(Beef, 594) X(Tigermeat, 595) X(Dragonmeat, 596)    \
  X(GrainBread, 597) X(Croissant, 598) X(Baguette, 599) X(BlackBread, 600)          \
  X(Bread, 601) X(CobLoaf, 602) X(Dalieba, 603) X(FriedEgg, 604)                    \
  X(RoastSausage, 605) X(RoastChickenStick, 606) X(RoastBushmeat, 607)              \
  X(RoastPork, 608) X(RoastChicken, 609) X(RoastBeef, 610) X(RoastTigermeat, 611)   \
  X(RoastDragonmeat, 612) X(RollWithPudding, 613) X(PastryWithSpinach, 614)         \
  X(TreeCake, 615) X(SmallCakeWithCoconutChips, 616)                                \
  X(CreamPieWithChocolateIcing, 617) X(CupcakeWithCreamAndFruits, 618)              \
  X(PastryWithMeat, 619) X(BeefInTortilla, 620) X(Chapati, 621) X(Berliner, 622)    \
  X(Pizza, 623) X(AsiagoCheese, 624) X(GruyereCheese, 625) X(BrieCheese, 626)       \
  X(BlueCheese, 627) X(GorgonzolaCheese, 628) X(Spinach, 629) X(BakedBeans, 630)    \
  X(Oats, 631) X(QuinoaSalad, 632) X(Salad, 633) X(GrilledSalmon, 634)              \
  X(PanCake, 635) X(EnsaladaMediterranea, 636) X(Chipotle, 637)                     \
  /* Ingredient categories. */                                                      \
  X(VegetableSubType, 638) X(FruitSubType, 639) X(MeatSubType, 640)                 \
  X(FlowerSubType, 641) X(MushroomSubType, 642) X(GemSubType, 643)                  \
  X(GolemRockRuneHand, 833)                                                         \
  X(GermanShepherdPaw, 848) X(CrocodilePaw, 849) X(End, 850)

TORVANE_ENUM(EItemType, std::int32_t, TORVANE_ITEM_TYPE_LIST)

}  // namespace torvane
