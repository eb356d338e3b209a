#pragma once
// Shared weapon and loot enumerations (plain named integers).
enum BulletType { Ammo_9 = 0, Ammo_45 = 1, Ammo_556 = 2, Ammo_762 = 3, Ammo_12Guage = 4 };
enum WeaponType { NONE = 0, SHORT = 1, LONG = 2 };
enum WeaponMode { SEMI = 0, BURST = 1, AUTO = 2 };
enum ItemType { Helmet = 0, Bag = 1 };
