/*
 * Describes the JSON records that the element reads and the rating exchange with the backend. Each
 * record lists its members in a static Fields template, which passes every JSON name with a
 * reference to its member to the given callable; Self is deduced, so the one list works for const
 * and for mutable records. The response records are the type arguments of the typed sends, while
 * RateElementDto is written as a request body. Optional members start empty and can show that a
 * value is absent; plain numbers and flags start at 0 or false and cannot.
 */
#pragma once
// Reads of the player's elements (pages, names, by name, details, changes since a time) and the rating.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Time/DateTime.h"
#include "Service/Backend/Dto/ElementDto.h"

struct UserElementsDto {
    std::optional<std::vector<ElementDto>> elements;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("elements", self.elements);
    }
};

// Handed to the caller whole, unlike UserElementsDto, whose list the service unwraps. A missing
// elem_names therefore reaches the caller as an empty optional and has to be checked there.
struct UserElementsNameDto {
    std::optional<std::string> user_id;
    std::optional<std::vector<std::string>> elem_names;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("elem_names", self.elem_names);
    }
};

// Read from the same address as ExtendedElementsByIdsResponseDto. The type given to the send
// decides whether the entries are read as ElementDto or with the longer member list of
// ElementExtendDto.
struct ElementsByIdsResponseDto {
    std::optional<std::vector<ElementDto>> elements;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("elements", self.elements);
    }
};

// An element with its details.
struct ElementExtendDto {
    std::optional<std::string> elem_name;
    std::optional<std::string> description;
    // Two recipes, A with B and C with D, give two entries: "A,B" and "C,D".
    std::optional<std::vector<std::string>> parents; // one entry per recipe, the parents joined by ","
    std::optional<std::vector<std::string>> categories;
    int image_version = 0;
    std::optional<std::string> image_path;
    std::optional<std::string> creation_date;
    std::optional<std::string> origin; // "merged", "element_pack" or another text
    std::optional<std::string> rarity;
    bool discovered_by_this_user = false;
    std::optional<std::string> discovered_by; // user id of the first discoverer

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("elem_name", self.elem_name);
        field("description", self.description);
        field("parents", self.parents);
        field("categories", self.categories);
        field("image_version", self.image_version);
        field("image_path", self.image_path);
        field("creation_date", self.creation_date);
        field("origin", self.origin);
        field("rarity", self.rarity);
        field("discovered_by_this_user", self.discovered_by_this_user);
        field("discovered_by", self.discovered_by);
    }
};

struct ExtendedElementsByIdsResponseDto {
    std::optional<std::vector<ElementExtendDto>> elements;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("elements", self.elements);
    }
};

struct RangeOfUsersWithElement {
    int from_val = 0;
    int to_val = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("from_val", self.from_val);
        field("to_val", self.to_val);
    }
};

struct DetailedElementResponseDto {
    std::optional<std::string> elem_name;
    std::optional<std::vector<std::string>> parents;
    int number_of_different_combinations = 0;
    std::optional<std::string> large_image_path;
    // The nested record's bounds start at 0, so only an empty optional here tells "no range" from
    // a range of 0 to 0.
    std::optional<RangeOfUsersWithElement> range_of_users_with_element;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("elem_name", self.elem_name);
        field("parents", self.parents);
        field("number_of_different_combinations", self.number_of_different_combinations);
        field("large_image_path", self.large_image_path);
        field("range_of_users_with_element", self.range_of_users_with_element);
    }
};

// Never a body: its members travel in the query of the changed-elements read.
struct ElementDifferenceRequestDto {
    // When empty, the service sends DateTime::MinValue() instead, so the query carries a time in
    // either case.
    std::optional<Platform::DateTime> new_or_changed_elements_since;
    // Sent even when left at 0, as "limit=0"; the parameter is not dropped.
    int limit = 0;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("new_or_changed_elements_since", self.new_or_changed_elements_since);
        field("limit", self.limit);
    }
};

struct ElementDifferenceResponseDto {
    std::optional<std::vector<ElementDto>> elements;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("elements", self.elements);
    }
};

// The body of the "rate_element" post. That address has no user id in it, so user_id is filled in
// here by whoever builds the record.
struct RateElementDto {
    std::optional<std::string> user_id;
    std::optional<std::string> elem_name;
    bool like = false;
    std::optional<std::string> review; // empty when there is none

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("user_id", self.user_id);
        field("elem_name", self.elem_name);
        field("like", self.like);
        field("review", self.review);
    }
};

// Declared by the backend; no operation of the client sends or reads it.
struct ElementExtendedDto : ElementDto {
    std::optional<std::string> description;
    std::optional<std::vector<std::string>> parents;
    std::optional<std::string> origin;
    std::optional<std::string> discovered_by;

    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        // This Fields hides the one inherited from ElementDto, so the base list has to be called
        // by name. Without the call the inherited members would be skipped in both directions.
        ElementDto::Fields(self, field);
        field("description", self.description);
        field("parents", self.parents);
        field("origin", self.origin);
        field("discovered_by", self.discovered_by);
    }
};
