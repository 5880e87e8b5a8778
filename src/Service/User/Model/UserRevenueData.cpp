/*
 * Copies the revenue fields by position, in their declaration order.
 */
#include "Service/User/Model/UserRevenueData.h"

UserRevenueData UserRevenueData::FromDto(const RevenueDataDto& dto) {
    return {dto.ads_revenue, dto.in_app_revenue, dto.no_ads, dto.paying, dto.data};
}
