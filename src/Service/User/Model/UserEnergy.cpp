/*
 * Copies the energy numbers unchanged and parses the two dates under different rules. The numbers
 * are not checked against each other or for range.
 */
#include "Service/User/Model/UserEnergy.h"

#include "Service/User/Model/UserDateParse.h"

UserEnergy UserEnergy::FromDto(const UserEnergyDto& dto) {
    UserEnergy energy;
    energy.CurrentEnergy = dto.current_energy;
    energy.MaxRenewableEnergy = dto.max_renewable_energy;
    energy.MergeCost = dto.merge_cost;
    energy.DuplicateCost = dto.duplicate_merge_cost;
    energy.NothingCost = dto.nothing_merge_cost;
    energy.RefreshmentCooldownSec = dto.refreshment_cooldown_sec;
    energy.RefreshmentEnergy = dto.refreshment_energy;
    energy.EnergyPerAd = dto.energy_per_ad;
    // A bad update date fails the whole record, whereas a bad expiry on the next line just means
    // no timed infinite energy.
    energy.UpdateDate = UserDateParse::Strict(dto.update_date, "energy.update_date");
    energy.InfinityEnergyExpirationDate = UserDateParse::Expiry(dto.infinite_energy_expiration_date);
    energy.InfiniteEnergyForever = dto.infinite_energy_forever;
    return energy;
}
