#pragma once

/// The procedure that writes posting lines on SQL Server. The posting engine takes the same steps itself elsewhere.
inline constexpr const char* addTransProcedure = R"(create procedure AddTrans
    @count int, @date datetime, @book_type varchar(2), @ac_desc varchar(80), @ref_desc varchar(80),
    @particular varchar(254), @dr_amount decimal(12,2), @cr_amount decimal(12,2), @flag bit, @chq_no varchar(50),
    @chq_dt datetime, @ref_no decimal(12,0), @veh_no varchar(50), @bill_no varchar(50), @reco_dt datetime,
    @br_code decimal(6,0), @fin_code int, @user_id varchar(50)
as
begin
    set nocount on;

    declare @found int, @code1 varchar(5), @grsubdesc varchar(50), @aac_no varchar(6);
    declare @ref_code1 varchar(5), @ref_grsubdesc varchar(50), @ref_code varchar(6);
    declare @look_up nvarchar(400), @arguments nvarchar(400), @ref_no1 varchar(15);

    set @look_up = N'select @found = 1, @code1 = code1, @grsubdesc = grsubdesc, @aac_no = aac_no from [mast@'
        + cast(@fin_code as nvarchar(12)) + N'] where ac_desc = @name';
    set @arguments = N'@name varchar(80), @found int output, @code1 varchar(5) output, '
        + N'@grsubdesc varchar(50) output, @aac_no varchar(6) output';
    set @ref_no1 = @book_type + '-' + cast(@ref_no as varchar(12));
    set @ref_code = '';

    if @count = 2 or @book_type = 'JB'
    begin
        set @found = 0;
        exec sp_executesql @look_up, @arguments,
            @ref_desc, @found output, @ref_code1 output, @ref_grsubdesc output, @ref_code output;
        if coalesce(@found, 0) = 0
        begin
            raiserror('%s Not Found', 16, 1, @ref_desc);
            return;
        end;
    end;

    set @found = 0;
    exec sp_executesql @look_up, @arguments, @ac_desc, @found output, @code1 output, @grsubdesc output, @aac_no output;
    if coalesce(@found, 0) = 0
    begin
        raiserror('%s Not Found', 16, 1, @ac_desc);
        return;
    end;

    insert into fatrns (ref_no, [date], book_type, ref_no1, e_no, code1, grsubdesc, aac_no, ac_desc, ref_code, ref_desc,
        particular, drcr, amount, amt_adj, flag, chq_no, chq_dt, bill_no, reco_dt, up_dt, veh_no, trk_no, [user], br_code)
    values (@ref_no, @date, @book_type, @ref_no1, '', @code1, @grsubdesc, @aac_no, @ac_desc, @ref_code, @ref_desc,
        @particular, case when @dr_amount > 0 then 'Dr' else 'Cr' end,
        case when @dr_amount > 0 then @dr_amount else @cr_amount end,
        0, @flag, @chq_no, @chq_dt, @bill_no, @reco_dt, getdate(), @veh_no, @veh_no, @user_id, @br_code);

    if @count = 2
        insert into fatrns (ref_no, [date], book_type, ref_no1, e_no, code1, grsubdesc, aac_no, ac_desc, ref_code,
            ref_desc, particular, drcr, amount, amt_adj, flag, chq_no, chq_dt, bill_no, reco_dt, up_dt, veh_no, trk_no,
            [user], br_code)
        values (@ref_no, @date, @book_type, @ref_no1, '', @ref_code1, @ref_grsubdesc, @ref_code, @ref_desc, @aac_no,
            @ac_desc, @particular, case when @cr_amount > 0 then 'Dr' else 'Cr' end,
            case when @cr_amount > 0 then @cr_amount else @dr_amount end,
            0, @flag, @chq_no, @chq_dt, @bill_no, @reco_dt, getdate(), @veh_no, @veh_no, @user_id, @br_code);
end)";
