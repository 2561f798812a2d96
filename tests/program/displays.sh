# shellcheck shell=bash
# Sourced by what opens an X display for the tests. GARTENZAUN_TEST_DISPLAYS, a range of display
# numbers such as 200-299 (or a single number), confines every X display the tests open to it, so
# that test runs side by side on one machine, each given a range of its own, keep to their own
# displays; unset, a test takes any display that is free.
#   test_display_numbers   the range's numbers, one a line, from a random one of them round to the
#                          one before it, so that tests starting together try different numbers
#                          first; nothing where no range is set; a message and a failure where the
#                          range is not one

test_display_numbers() {
    local range=${GARTENZAUN_TEST_DISPLAYS:-} first last count offset i
    [[ -n $range ]] || return 0
    if [[ ! $range =~ ^([0-9]{1,5})(-([0-9]{1,5}))?$ ]]; then
        echo "GARTENZAUN_TEST_DISPLAYS=$range is not a range of display numbers such as 200-299" >&2
        return 1
    fi
    first=$((10#${BASH_REMATCH[1]}))
    last=$((10#${BASH_REMATCH[3]:-${BASH_REMATCH[1]}}))
    if ((first > last)); then
        echo "GARTENZAUN_TEST_DISPLAYS=$range ends before it begins" >&2
        return 1
    fi
    count=$((last - first + 1))
    offset=$((RANDOM % count))
    for ((i = 0; i < count; i++)); do
        echo $((first + (offset + i) % count))
    done
}
